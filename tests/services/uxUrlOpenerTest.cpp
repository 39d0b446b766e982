/*
 * Runs one table of strings through three URL functions and compares each answer with the row.
 * Spaces around an address and an upper-case scheme still count as web, while a scheme without a
 * host does not.
 */
#include "uxUrlOpener.h"
#include "UrlCatcher.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* text;
    bool web;
    bool webOrMail;
};

TEST(UrlOpener, OpensOnlyWebPagesAndMailWhereMailIsMeant)
{
    const Case cases[] = {
        {"http://127.0.0.1/page", true, true}, {" https://127.0.0.1/a?b=1 ", true, true},
        {"HTTP://127.0.0.1/", true, true},     {"mailto:support@127.0.0.1", false, true},
        {"file:///etc/passwd", false, false},  {"javascript:alert(1)", false, false},
        {"httpx://127.0.0.1/", false, false},  {"http:///nohost", false, false},
        {"/usr/bin/xterm", false, false},      {"", false, false},
    };
    UrlCatcher catcher;
    for (const Case& c : cases) {
        EXPECT_EQ(uxUrlOpener::isWebUrl(c.text), c.web) << c.text;
        EXPECT_EQ(uxUrlOpener::isWebOrMailUrl(c.text), c.webOrMail) << c.text;
        // The catcher outlives the loop, so it is emptied for each row to make its size 0 or 1.
        catcher.opened.clear();
        EXPECT_EQ(uxUrlOpener::openWebOrMailUrl(c.text), c.webOrMail) << c.text;
        EXPECT_EQ(catcher.opened.size(), c.webOrMail ? 1 : 0) << c.text;
    }
}

} // namespace
