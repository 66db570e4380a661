/*
 * Loads each built module through the host's loader, calls its exported entry points in protocol
 * order and unloads it again, comparing what it reports with a table of releases. The function
 * registry is shared by the whole process, so its size is noted before loading and has to be the
 * same after unloading. The modules come from a build-supplied list, and one whose release is
 * missing from the table ends the test with an exception.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/script/primitive.h"
#include "host/win/module_loader.h"

namespace {

struct BuiltModule {
    int release;
    const char* path;
};

// The included text lands inside the initialiser, so it has to consist of braced release and path
// pairs.
const BuiltModule builtModules[] =
#include KALDER_BUILT_MODULES
    ;

// What the host sees of each release's module.
struct ReleaseRow {
    int release;
    unsigned long versionWord;
    bool initializeAndShutdown;
};

const ReleaseRow releaseTable[] = {
    {11900, 0x2E7C2000, true},  {13000, 0x32C82300, true},  {14000, 0x36B02600, true},
    {15000, 0x3A982800, true},  {16000, 0x3E802A00, false}, {17000, 0x42682C00, false},
    {17900, 0x45EC2D00, false}, {19000, 0x4A383000, false}, {20000, 0x4E203200, false},
    {21000, 0x52083400, false}, {22000, 0x55F03700, true},  {23000, 0x59D83900, true},
    {24000, 0x5DC03C00, true},
};

// Throws for an unknown release, since there is no row the returned reference could bind to.
const ReleaseRow& rowFor(int release) {
    for (const ReleaseRow& row : releaseTable) {
        if (row.release == release)
            return row;
    }
    throw std::runtime_error("release not in the table");
}

TEST(VersionWord, Release13000IsDecimal851976960) {
    EXPECT_EQ(rowFor(13000).versionWord, 851976960ul);
    // 13000 * 65536 + 35 * 256 is 851968000 + 8960: the release sits in the upper 16 bits and 35
    // in the byte above the lowest.
    EXPECT_EQ(rowFor(13000).versionWord >> 16, 13000ul);
    EXPECT_EQ((rowFor(13000).versionWord >> 8) & 0xFF, 35ul);
}

TEST(Loader, EachModuleAnswersTheProtocolAndUndoesItsRegistrations) {
    ASSERT_GT(sizeof builtModules / sizeof builtModules[0], 0u);
    for (const BuiltModule& module : builtModules) {
        SCOPED_TRACE(module.release);
        const ReleaseRow& row = rowFor(module.release);
        const size_t before = registeredFunctions().size();
        HMODULE handle = loadModule(module.path);
        ASSERT_NE(handle, nullptr) << lastModuleError();
        EXPECT_TRUE(threadLibraryCallsDisabled(handle));

        auto description =
            reinterpret_cast<const TextChar* (*)()>(moduleSymbol(handle, "LibDescription"));
        auto version = reinterpret_cast<ULONG (*)()>(moduleSymbol(handle, "LibVersion"));
        auto init = reinterpret_cast<void (*)()>(moduleSymbol(handle, "LibInit"));
        auto initialize = reinterpret_cast<int (*)()>(moduleSymbol(handle, "LibInitialize"));
        auto shutdown = reinterpret_cast<int (*)()>(moduleSymbol(handle, "LibShutdown"));
        ASSERT_TRUE(description && version && init);
        EXPECT_EQ(Text(description()), Text(KT("Brev MAXscript DLX")));
        EXPECT_EQ(version(), row.versionWord);
        init();
        // Where the table says false, the symbols must be absent, not merely fail when called.
        EXPECT_EQ(initialize != nullptr, row.initializeAndShutdown);
        EXPECT_EQ(shutdown != nullptr, row.initializeAndShutdown);
        if (initialize) {
            EXPECT_EQ(initialize(), 1);
        }
        if (shutdown) {
            EXPECT_EQ(shutdown(), 1);
        }
        // The library's own code stays inside the module.
        EXPECT_EQ(moduleSymbol(handle, "Kalder_cf"), nullptr);

        auto* kalder = dynamic_cast<Primitive*>(findFunction(KT("Kalder")));
        ASSERT_NE(kalder, nullptr);
        EXPECT_EQ(kalder->flags, 0);
        // Applied while the module is still loaded, because the primitive goes away with it.
        EXPECT_EQ(kalder->apply(nullptr, 0)->to_bool(), true);
        EXPECT_GT(registeredFunctions().size(), before);

        ASSERT_TRUE(unloadModule(handle)) << lastModuleError();
        EXPECT_EQ(registeredFunctions().size(), before);
        // The pointer in kalder is stale by now, so the name is looked up afresh.
        EXPECT_EQ(findFunction(KT("Kalder")), nullptr);
    }
}

TEST(Loader, AModuleThatCannotLoadIsReportedWithTheLoadersMessage) {
    EXPECT_EQ(loadModule("/nonexistent/kalder-0.dlx"), nullptr);
    EXPECT_NE(lastModuleError().find("kalder-0.dlx"), std::string::npos);
}

}  // namespace
