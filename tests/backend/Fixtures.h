/*
 * Reads a whole fixture file as raw bytes, looking under the current directory if
 * VORNAK_SOURCE_DIR is unset; an unopened file gives an empty string.
 */
#pragma once
// Reading the fixture files kept beside these tests.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadFixture(const std::string& name) {
    const char* root = std::getenv("VORNAK_SOURCE_DIR");
    std::string path = std::string(root ? root : ".") + "/tests/backend/fixtures/" + name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
