// The ranking list: ranking_list_read reads a 20-row list reply as the game
// receives it (types checked, names cut, own row found) beside its bare twin, a
// jsoncpp parse of the same text with default settings (the reply is made here,
// so no asset is read); ranking_list_scroll_frame is one frame of the list
// screen on the headless host, drawing off, while its table of 20 rows scrolls
// (rows refilled, the scroll bar following), beside the same frame scrolling a
// bare table of empty cells instead, and against the 16.7 ms budget.
#include "bench/support/BenchAssets.h"
#include "bench/support/FrameBudget.h"
#include "bench/support/TwinTimer.h"
#include "Classes/challenge/ChallengeModeOver.h"
#include "Classes/challenge/QHJson.h"
#include "Classes/screens/QuarryhookApplication.h"
#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/Global.h"
#include "Classes/shell/ScreenType.h"
#include "Classes/shell/ShellState.h"
#include "engine/base/Log.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "hosts/headless/HeadlessHost.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

using namespace qh;

namespace {

// Row 13 alone carries the id that ranking_list_read passes to readList, so the own row has one
// right answer. That row has order 14, level 17 and score 77000.
std::string fullListReply() {
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < QHJson::kMaxRows; ++i) {
        Json::Value row;
        row["order"] = i + 1;
        row["challengeLevel"] = 30 - i;
        // Odd rows get a multi-byte UTF-8 name and even rows an ASCII one, so the name handling is
        // timed on both.
        row["playerName"] = i % 2 ? "\xe7\x8e\xa9\xe5\xae\xb6\xe5\x90\x8d\xe5\xad\x97" : "player" + std::to_string(i);
        row["roleId"] = i % 6;
        row["highestScore"] = 90000 - 1000 * i;
        if (i == 13) row["imei"] = "0123456789abcdef";
        rows.append(row);
    }
    Json::Value reply;
    reply["quarryhook2Vos"] = rows;
    return Json::writeString(Json::StreamWriterBuilder(), reply);
}

void ranking_list_read(benchmark::State& state) {
    const std::string text = fullListReply();
    // The bare reader is made once, before the loop, so its construction is not counted in the
    // twin's time.
    std::unique_ptr<Json::CharReader> bare(Json::CharReaderBuilder().newCharReader());
    TwinTimer twin("jsoncpp");
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            // The reply is local to the timed call, so freeing its records is timed too, just as
            // the twin's time includes freeing its document.
            QHJson::Reply reply = QHJson::readList(text, "0123456789abcdef");
            benchmark::DoNotOptimize(reply.ownIndex);
        });
        twin.timeTwin([&] {
            Json::Value doc;
            std::string error;
            benchmark::DoNotOptimize(bare->parse(text.data(), text.data() + text.size(), &doc, &error));
        });
    }
    // One more read outside the timing checks the result: a figure for a reply read wrongly would
    // mean nothing.
    QHJson::Reply check = QHJson::readList(text, "0123456789abcdef");
    if (check.records.size() != static_cast<size_t>(QHJson::kMaxRows) || check.ownIndex != 13)
        state.SkipWithError("the reply did not read as 20 rows with the own row at 13");
    twin.report(state);
}

// The bare twin's rows: as many, as large, and empty.
class BareRows : public TableViewDataSource {
public:
    size_t cellCount(TableView&) override { return QHJson::kMaxRows; }
    Size cellSize(TableView&, size_t) override { return {ChallengeModeOver::kTableWidth, 44}; }
    // Hands back a recycled cell untouched and creates one only when the table has none to reuse,
    // so no row content enters the twin's cost.
    TableViewCell* cellAt(TableView& table, size_t) override {
        TableViewCell* cell = table.dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

// Writes the records straight into Global, with no reply parsed. It runs before the list screen is
// requested, and own index 13 is the record with order 14.
void fillRanking() {
    Global* global = Global::getInstance();
    for (int i = 0; i < QHJson::kMaxRows; ++i) {
        ChallengeRecord_ record;
        record.order = i + 1;
        record.challengeLevel = 30 - i;
        record.playerName = "player" + std::to_string(i);
        record.highestScore = 90000 - 1000 * i;
        global->setRankingRecord(i, record);
    }
    global->setRankingCount(QHJson::kMaxRows);
    global->setOwnRankingIndex(13);
}

// A failed launch or an unbuilt screen does not return early: it leaves list and table null, the
// loop stops at once, and the shared teardown runs before the error is reported.
void ranking_list_scroll_frame(benchmark::State& state) {
    if (!BenchAssets::read("common/challengeOver.lyti")) {
        state.SkipWithError(BenchAssets::missing("challengeOver.lyti").c_str());
        return;
    }
    Log::setEcho(false);
    ShellState::reset();
    HeadlessOptions options;
    options.config.assetRoot = BenchAssets::root();
    options.draw = false;
    auto host = std::make_unique<HeadlessHost>(options);
    QuarryhookScene& holder = *QuarryhookScene::getInstance();
    ChallengeModeOver* list = nullptr;
    if (host->launch(std::make_unique<QuarryhookApplication>())) {
        host->step(120);
        // An empty layer takes the place of the launched screen, so that screen's work is not part
        // of the timed frames.
        holder.replaceScene(Layer::create());
        host->step(1);
        fillRanking();
        list = holder.getChallengeModeOverMenu(ScreenType::MainAttach, nullptr);
    }
    if (list) {
        holder.addLayerToRunningScene(list);
        host->step(30);
    }
    TableView* table = list ? list->getRankTable() : nullptr;
    // The bare table is given a pointer to these rows, so they are declared at function scope and
    // outlive the host's teardown below.
    BareRows rows;
    TableView* bare = TableView::create(&rows, {ChallengeModeOver::kTableWidth, ChallengeModeOver::kTableHeight});
    // Both tables hang in the same screen, so either timed step runs the whole frame and the two
    // differ in which table moves.
    if (table) list->addChild(bare, -10);
    const float max = table ? table->getMaxOffset() : 0;
    TwinTimer twin("bare_table");
    float offset = 0, step = 7;
    for (auto _ : state) {
        if (!table || max <= 0) break;
        // Turns round before an end would be passed. With a max of 100, offset 98 would become
        // 105, so the step flips to -7 and the next offset is 91; back at 0 it flips to 7 again.
        if (offset + step > max || offset + step < 0) step = -step;
        offset += step;
        twin.timeOurs(state, [&] {
            table->setContentOffset(offset);
            host->step(1);
        });
        twin.timeTwin([&] {
            bare->setContentOffset(offset);
            host->step(1);
        });
    }
    // Read while the screen still exists, because the lines below remove the list and destroy the
    // host.
    const bool shown = table && table->visibleCells().size() >= 5;
    if (list) list->removeFromParent();
    host.reset();
    ShellState::reset();
    Log::setEcho(true);
    if (!shown) {
        state.SkipWithError("the list screen did not show its 20 rows");
        return;
    }
    twin.report(state);
    reportFrameBudget(state, twin.oursSeconds());
}

} // namespace

// With manual time, the bare table's half of each iteration stays out of the reported time.
BENCHMARK(ranking_list_scroll_frame)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ranking_list_read)->UseManualTime()->Unit(benchmark::kMicrosecond);
