#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "ProjectBytes.h"

// A fresh folder per test for the project files and what the commands write.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dtuctl-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes the project under name and returns its path.
    std::string Project(const ProjectBytes& project, const std::string& name = "p.cloud2") const
    {
        project.Write(Path(name));
        return Path(name);
    }

private:
    std::filesystem::path dir_;
};

// A project, with the arguments after it, that a command refuses for the reason Err.
struct Refusal {
    const char* Label;
    ProjectBytes File;
    std::vector<std::string> Extra;
    const char* Err;
};
