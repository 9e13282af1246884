#pragma once
// A folder of its own per test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace server::testing {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-server-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

} // namespace server::testing
