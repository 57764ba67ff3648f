/*
 * Checks that the list blocks by the pair of id and kind, with ids compared case-sensitively, and
 * that each pair is held once. A single list goes through blocking, lifting and null entries in
 * turn, so each check builds on the state left by the one before.
 */
#include "feed/BlackList.h"

#include <gtest/gtest.h>

#include <memory>

#include "CardFixture.h"

namespace Vornak {
namespace {

using Entities::Enums::EntryType;
using FeedTests::MakeEntry;
using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;
namespace E = Entities::Entries;

TEST(BlackListTest, BlocksEachIdAndKindPairOnce) {
    BlackList list;
    auto shake = MakeEntry<E::ShakeEntry>("x");
    auto event = MakeEntry<E::EventEntry>("x");  // the same id under another kind
    auto upper = MakeEntry<E::ShakeEntry>("X");

    list.Disallow(shake);
    list.Disallow(shake);
    ASSERT_EQ(list.Pairs().size(), 1u);
    EXPECT_EQ(list.Pairs()[0], BlackList::BlockedPair("x", EntryType::Shake));
    EXPECT_FALSE(list.IsAllowed(shake));
    EXPECT_TRUE(list.IsAllowed(event));
    EXPECT_TRUE(list.IsAllowed(upper));

    list.Allow(event);  // never blocked
    list.Allow(upper);
    EXPECT_EQ(list.Pairs().size(), 1u);

    list.Allow(shake);
    EXPECT_TRUE(list.Pairs().empty());
    EXPECT_TRUE(list.IsAllowed(shake));

    // A null entry is never stored and counts as allowed.
    list.Disallow(EntryPtr{});
    EXPECT_TRUE(list.Pairs().empty());
    EXPECT_TRUE(list.IsAllowed(EntryPtr{}));
}

}  // namespace
}  // namespace Vornak
