/*
 * Gives each file test a temporary folder of its own, with helpers for paths, raw bytes and folder
 * listings. SetUp creates dir_, the test works beneath it, and TearDown deletes it with whatever
 * is left. Names are compared as UTF-8 strings, so Utf8Of and PathOf convert on the way out of and
 * into fs::path.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "FileBytes.h"

namespace fs = std::filesystem;

// UTF-8 text of a path, as the file layer takes it.
inline std::string Utf8Of(const fs::path& path)
{
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

inline fs::path PathOf(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

inline void Spit(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder per test; the names in it tell what a save left behind.
class FileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("dtu-files-" + std::to_string(random()) + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(dir_));
    }
    void TearDown() override
    {
        // Owner permissions are added back first, since Windows does not delete a read-only file.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.insert(Utf8Of(entry.path().filename()));
        return names;
    }

    fs::path dir_;
};
