/*
 * Loads the library at CORVTOOLS_PATH before each test and looks up its entry points by name into
 * api, through which the test body makes its calls while lib holds the library.
 */
#pragma once
// A private copy of the built CorvTools library per test (fresh static state), with its entry points.
#include "FitDriver.h"
#include "PrivateLibrary.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace corvane::fittest {

class CorvToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lib = std::make_unique<test::PrivateLibrary>(QStringLiteral(CORVTOOLS_PATH));
        // A failed assertion returns from SetUp at once, so no symbol is looked up in a library
        // that did not load, and the test body is not run.
        ASSERT_TRUE(lib->loaded()) << lib->error().toStdString();
        // The function type is taken from the api field itself, so a signature changed there
        // carries over to the lookup.
        api.SETKMOD = lib->symbol<std::remove_pointer_t<decltype(api.SETKMOD)>>("SETKMOD");
        api.SETDATA = lib->symbol<std::remove_pointer_t<decltype(api.SETDATA)>>("SETDATA");
        api.INITZAR = lib->symbol<std::remove_pointer_t<decltype(api.INITZAR)>>("INITZAR");
        api.INITGUE = lib->symbol<std::remove_pointer_t<decltype(api.INITGUE)>>("INITGUE");
        api.FITTING = lib->symbol<std::remove_pointer_t<decltype(api.FITTING)>>("FITTING");
        api.FINADEFI = lib->symbol<std::remove_pointer_t<decltype(api.FINADEFI)>>("FINADEFI");
        api.PLOTDATA = lib->symbol<std::remove_pointer_t<decltype(api.PLOTDATA)>>("PLOTDATA");
        ASSERT_TRUE(api.complete());
    }
    void TearDown() override { lib.reset(); }

    std::unique_ptr<test::PrivateLibrary> lib;
    fitdriver::CorvToolsApi api;
};

} // namespace corvane::fittest
