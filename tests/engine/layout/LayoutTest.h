// Fixture for the layout tests: the engine fixture with the layout test data as
// the only search path.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/EngineTest.h"

namespace qh {

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::shared().setSearchPaths({std::string(QH_TEST_DATA_DIR) + "/layout"});
    }

    /// Error lines of the layout reader (missing pictures also log, through the texture cache).
    static std::vector<std::string> layoutErrors(const LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.errors()) {
            if (line.rfind("layout \"", 0) == 0) out.push_back(line);
        }
        return out;
    }
};

} // namespace qh
