#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/io/Files.hpp"
#include "engine/io/Paths.hpp"
#include "support/TempDir.hpp"

// Points the data folder at a fresh temporary folder, so no test ever sees a real profile.
class TempSaves : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_folder.ok());
        dir = _folder.path();
        Paths::set_data_dir(dir);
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
    TempDir _folder{"saves"};
    std::string dir;
};
