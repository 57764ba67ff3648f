#include "backend/images/ImageCache.h"

#include <gtest/gtest.h>

namespace Vornak {
namespace {

TEST(ImageCacheTest, FileNamesFromAddresses) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"", "error"},
        {"abc", "error"},
        {"abcd", "abcd"},
        {"https://cdn.example/teams/logo.png", "logo"},
        {"https://other.example/a/logo.jpg", "logo"},  // the two share one copy
        {"https://cdn.example/x.jpeg", "x"},
        {"https://cdn.example/anim.gif", "anim"},
        {"https://cdn.example/a.png.jpg", "a"},
        {"https://cdn.example/pic.jpg?v=2", "pic?v=2"},
        {"https://api.example/api/dashboard/pics/5f1a2b", "5f1a2b"},
        {"https://cdn.example/dir/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageCache::URLToFilename(c.url), c.name) << c.url;
    EXPECT_EQ(ImageCache::URLToFilename("https://h/a.png", true), "https://h/a.png");
    EXPECT_EQ(ImageCache::FileFor("https://h/a.jpg"), "a.png");
}

}  // namespace
}  // namespace Vornak
