// The settings and the graph file of the diagnostics build against hostile
// values: each case sets the environment, then runs in a child process
// (a death test runs the program again), which reads the settings afresh and
// writes the reports at its exit.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <stdlib.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/text.h"

namespace diag = zevororeza::diagnostics;

namespace {

// A variable set for one case, and as it was before afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        set(value.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() {
        if (had_) {
            set(old_.c_str());
        } else {
#ifdef _WIN32
            _putenv_s(name_, "");
#else
            unsetenv(name_);
#endif
        }
    }

private:
    void set(const char* value) {
#ifdef _WIN32
        _putenv_s(name_, value);
#else
        setenv(name_, value, 1);
#endif
    }

    const char* name_;
    std::string old_;
    bool had_ = false;
};

// text as a regular expression that matches it literally.
std::string literally(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// -- what the child does ----------------------------------------------------------

// Over-releases a destroyed object: trapped while it waits in quarantine.
void useAfterLastRelease() {
    CIMTextMessage* raw = CIMTextMessage::CreateInstance();
    raw->AddRef();
    raw->Release();
    raw->Release();
}

// Says the history limit in force and ends without the report at exit.
void sayHistoryLimit() {
    std::fprintf(stderr, "history limit %llu\n", static_cast<unsigned long long>(diag::historyStats().limit));
    std::fflush(stderr);
    std::_Exit(0);
}

// Leaves an object alive and exits with status 0: the report at exit, the
// graph file and the leak exit status follow.
void leakAndExit() {
    CGroupDataPtr leaked;
    leaked->AddRef();
    std::exit(0);
}

// -- numbers: the whole value a number in range, or the default and a warning ---------

struct NumberCase {
    const char* variable;
    const char* value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.variable << "=\"" << c.value << '"'; }

const NumberCase kBadNumbers[] = {
#ifndef _WIN32  // an empty value removes the variable on Windows
    {"ZEVOROREZA_QUARANTINE", ""},
    {"ZEVOROREZA_HISTORY_LIMIT", ""},
    {"ZEVOROREZA_LEAK_EXITCODE", ""},
#endif
    {"ZEVOROREZA_QUARANTINE", "abc"},
    {"ZEVOROREZA_QUARANTINE", "-1"},
    {"ZEVOROREZA_QUARANTINE", "100000000000"},
    {"ZEVOROREZA_QUARANTINE", "1000001"},
    {"ZEVOROREZA_QUARANTINE", " 7"},
    {"ZEVOROREZA_QUARANTINE", "+7"},
    {"ZEVOROREZA_HISTORY_LIMIT", "abc"},
    {"ZEVOROREZA_HISTORY_LIMIT", "1e3"},
    {"ZEVOROREZA_HISTORY_LIMIT", "10abc"},
    {"ZEVOROREZA_HISTORY_LIMIT", "-1"},
    {"ZEVOROREZA_HISTORY_LIMIT", "4294967296"},
    {"ZEVOROREZA_HISTORY_LIMIT", "100000000000000000000000"},
    {"ZEVOROREZA_LEAK_EXITCODE", "abc"},
    {"ZEVOROREZA_LEAK_EXITCODE", "256"},
    {"ZEVOROREZA_LEAK_EXITCODE", "-1"},
    {"ZEVOROREZA_LEAK_EXITCODE", " 1"},
    {"ZEVOROREZA_LEAK_EXITCODE", "0x10"},
};

class DiagnosticsSettingsDeathTest : public ::testing::TestWithParam<NumberCase> {};

// Refused with one line, and the default is what holds: the quarantine's
// trap still traps, the history limit is the default's, a leak leaves the
// program's own status.
TEST_P(DiagnosticsSettingsDeathTest, RefusesANumberThatIsNotWholeAndInRange) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const NumberCase& c = GetParam();
    const ScopedVariable set(c.variable, c.value);
    const std::string refused = std::string(c.variable) + " is \"" + literally(c.value) + "\", not ";
    const std::string variable = c.variable;
    if (variable == "ZEVOROREZA_QUARANTINE") {
        EXPECT_DEATH(useAfterLastRelease(),
                     refused +
                         "a number from 0 to 1000000: the default, 1024, is used\\s*"
                         "zevororeza diagnostics: Release on CIMTextMessage at \\w+: the object is already "
                         "destroyed");
    } else if (variable == "ZEVOROREZA_HISTORY_LIMIT") {
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0),
                    refused + "a number from 0 to 4294967295: the default, 100000, is used\\s*history limit 100000");
    } else {
        EXPECT_EXIT(leakAndExit(), ::testing::ExitedWithCode(0),
                    refused + "a status from 0 to 255: the program's own status is used");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, DiagnosticsSettingsDeathTest, ::testing::ValuesIn(kBadNumbers),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                             std::string name = std::string(info.param.variable).substr(sizeof "ZEVOROREZA_" - 1) + "_";
                             for (const char c : std::string(info.param.value)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name + "_" + std::to_string(info.index);
                         });

// The start of the child's output: Wine may write its own lines there.
#ifdef _WIN32
const std::string kStart;
#else
const std::string kStart = "^";
#endif

// A value in range is taken silently; 0 for the quarantine, which turns its
// trap off, says so.
TEST(DiagnosticsSettingsDeathTest, TakesAWholeNumberAndSaysWhenATrapIsOff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        const ScopedVariable set("ZEVOROREZA_HISTORY_LIMIT", "4294967295");
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0), kStart + "history limit 4294967295\\s*$");
    }
    {
        const ScopedVariable set("ZEVOROREZA_QUARANTINE", "1");
        EXPECT_DEATH(useAfterLastRelease(),
                     kStart +
                         "zevororeza diagnostics: Release on CIMTextMessage at \\w+: the object is "
                         "already destroyed");
    }
    {
        const ScopedVariable set("ZEVOROREZA_QUARANTINE", "0");
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0),
                    kStart +
                        "zevororeza diagnostics: ZEVOROREZA_QUARANTINE is 0: destroyed objects are freed at once, so a "
                        "use after the last Release is not trapped\\s*history limit");
    }
}

// -- names from the environment: escaped, cut with a mark, and summarised ---------------

TEST(DiagnosticsSettingsDeathTest, EscapesCutsAndSummarisesTheUnknownHistoryNames) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        // An escape sequence and a line of its own, which would forge a report line.
        const ScopedVariable set("ZEVOROREZA_HISTORY", "\x1B[2J\nzevororeza-diagnostics:-forged");
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0),
                    "ZEVOROREZA_HISTORY names \"\\\\u001B\\[2J\\\\u000Azevororeza-diagnostics:-forged\", which is no "
                    "counted class: ignored\\s*history limit");
    }
    {
        const ScopedVariable set("ZEVOROREZA_HISTORY", std::string(300, 'x'));
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0),
                    "names \"x+\" \\(cut: the first 256 of 300 bytes\\), which is no counted class");
    }
    {
        std::string names = "CIMTextMessage";
        for (int i = 0; i < 1000; ++i) {
            names += ",Nope" + std::to_string(i);
        }
        const ScopedVariable set("ZEVOROREZA_HISTORY", names);
        EXPECT_EXIT(sayHistoryLimit(), ::testing::ExitedWithCode(0),
                    "names \"Nope4\", which is no counted class: ignored\\s*zevororeza diagnostics: "
                    "ZEVOROREZA_HISTORY names 995 more that are no counted class: ignored\\s*history limit");
    }
}

// -- the graph file at exit -------------------------------------------------------------

// A path of this test's own: the same in the child, which runs the test
// again from its start and so makes its files again.
std::string tempPath(const char* name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "zevororeza_graph." + test->name() + "." + name;
}

// Removes what is at path, file or folder, so that it can be made again.
void clear(const std::string& path) {
    std::remove(path.c_str());
#ifdef _WIN32
    _rmdir(path.c_str());
#else
    rmdir(path.c_str());
#endif
}

// The path as the report quotes it: a backslash doubled.
std::string quotedPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        out += c;
        if (c == '\\') {
            out += c;
        }
    }
    return out;
}

void expectRefused(const std::string& path, const char* reason) {
    const ScopedVariable set("ZEVOROREZA_GRAPH", path);
    EXPECT_EXIT(leakAndExit(), ::testing::ExitedWithCode(0),
                "cannot write the graph of live objects to \"" + literally(quotedPath(path)) +
                    "\": " + literally(reason) + "\n");
}

class DiagnosticsGraphFileDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(DiagnosticsGraphFileDeathTest, RefusesADirectory) {
    const std::string folder = tempPath("folder");
    clear(folder);
#ifdef _WIN32
    ASSERT_EQ(_mkdir(folder.c_str()), 0);
#else
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
#endif
    expectRefused(folder, "it is a directory, not a regular file");
    EXPECT_FALSE(diag::writeGraph(folder.c_str()));
    clear(folder);
}

#ifndef _WIN32

TEST_F(DiagnosticsGraphFileDeathTest, NeverWritesThroughASymbolicLink) {
    const std::string victim = tempPath("victim");
    const std::string link = tempPath("link");
    clear(link);
    {
        std::FILE* f = std::fopen(victim.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("keep", f);
        std::fclose(f);
    }
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    expectRefused(link, "it is a symbolic link, which is not followed");
    EXPECT_FALSE(diag::writeGraph(link.c_str()));
    EXPECT_EQ(ztest::readFile(victim.c_str()), "keep");
    // A dangling link: its target is not created.
    ASSERT_EQ(std::remove(victim.c_str()), 0);
    expectRefused(link, "it is a symbolic link, which is not followed");
    struct stat st {};
    EXPECT_NE(lstat(victim.c_str(), &st), 0) << victim << " was created through the link";
    std::remove(link.c_str());
}

TEST_F(DiagnosticsGraphFileDeathTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string fifo = tempPath("fifo");
    clear(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    expectRefused(fifo, "it is a FIFO, not a regular file");  // with no reader: an open would wait for one
    EXPECT_FALSE(diag::writeGraph(fifo.c_str()));  // nor does a call at run time wait, holding the graph's lock
    // With a reader, where an open succeeds and the writes would go down the pipe.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    expectRefused(fifo, "it is a FIFO, not a regular file");
    close(reader);
    std::remove(fifo.c_str());
    expectRefused("/dev/full", "it is a character device, not a regular file");
}

TEST_F(DiagnosticsGraphFileDeathTest, SaysWhyAFileCannotBeOpened) {
    expectRefused(tempPath("no-such-folder/graph.dot"), "No such file or directory");
    const ScopedVariable set("ZEVOROREZA_GRAPH", "");
    EXPECT_EXIT(leakAndExit(), ::testing::ExitedWithCode(0),
                "ZEVOROREZA_GRAPH is \"\", not a file name: no graph is written\n");
}

// A newline in the path cannot forge a line of the report, and the file is
// written all the same.
TEST_F(DiagnosticsGraphFileDeathTest, EscapesThePathItNames) {
    const std::string path = tempPath("g\nzevororeza diagnostics: graph of 0 live objects written to fake.dot");
    {
        const ScopedVariable set("ZEVOROREZA_GRAPH", path);
        EXPECT_EXIT(leakAndExit(), ::testing::ExitedWithCode(0),
                    "graph of \\w+ live objects? written to \"" + literally(tempPath("g")) +
                        "\\\\u000Azevororeza diagnostics: graph of 0 live objects written to fake\\.dot\"\n");
    }
    EXPECT_TRUE(ztest::contains(ztest::readFile(path.c_str()), "digraph zevororeza {"));
    std::remove(path.c_str());
}

#endif

}  // namespace
