// Linked into every test program that ctest runs under the Italian regional
// setting (vorquel_comma_test in tests/CMakeLists.txt). As the application
// object starts, after Qt has set the C library's locale from the
// environment, it checks that the C library really took the setting named
// by VORQUEL_COMMA_LOCALE: a machine without that locale would fall back to
// "C" and the comma tests would pass without ever seeing a comma. The check
// is test code, so the C library's own printf is the thing to ask.
#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void checkCommaLocale()
{
    const char* wanted = std::getenv("VORQUEL_COMMA_LOCALE");
    if (!wanted || !*wanted)
        return;
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    char text[16] = "";
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    // glibc names the locale as it was asked for: it_IT.UTF-8.
    if (numeric && std::strcmp(numeric, wanted) == 0 && std::strcmp(text, "1,5") == 0)
        return;
    std::fprintf(stderr,
                 "FAIL: this test runs under the regional setting %s, but the C library did not take it "
                 "(LC_NUMERIC is \"%s\", 1.5 prints as \"%s\"). Generate the locale with "
                 "`bash scripts/setup test` (locale-gen %s) and run it again.\n",
                 wanted, numeric ? numeric : "(none)", text, wanted);
    std::exit(3);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(checkCommaLocale)
