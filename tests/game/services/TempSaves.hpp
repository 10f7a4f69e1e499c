#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"

// Points the data folder at a fresh temporary folder, so no test ever sees a real profile.
class TempSaves : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/brindlemoor-test-XXXXXX";
        char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dir = made;
        Paths::set_data_dir(dir);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    std::string saves(const std::string& name) const { return Files::join(dir + "/saves", name); }
    static std::string slurp(const std::string& path) {
        std::string text;
        Files::read_text(path, text);
        return text;
    }
    static void put(const std::string& path, const std::string& text) {
        Files::make_dirs(Files::dirname(path));
        ASSERT_TRUE(Files::write_atomic(path, text));
    }
    std::string dir;
};
