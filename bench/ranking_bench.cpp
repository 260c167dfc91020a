// The ranking list reader on a full reply: ranking_list_read reads a 20-row
// list reply as the game receives it (types checked, names cut, own row found)
// beside its bare twin, a jsoncpp parse of the same text with default settings.
// The reply is made here, so no asset is read.
#include "bench/support/TwinTimer.h"
#include "Classes/challenge/QHJson.h"

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <string>

using namespace qh;

namespace {

std::string fullListReply() {
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < QHJson::kMaxRows; ++i) {
        Json::Value row;
        row["order"] = i + 1;
        row["challengeLevel"] = 30 - i;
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
    std::unique_ptr<Json::CharReader> bare(Json::CharReaderBuilder().newCharReader());
    TwinTimer twin("jsoncpp");
    for (auto _ : state) {
        twin.timeOurs(state, [&] {
            QHJson::Reply reply = QHJson::readList(text, "0123456789abcdef");
            benchmark::DoNotOptimize(reply.ownIndex);
        });
        twin.timeTwin([&] {
            Json::Value doc;
            std::string error;
            benchmark::DoNotOptimize(bare->parse(text.data(), text.data() + text.size(), &doc, &error));
        });
    }
    QHJson::Reply check = QHJson::readList(text, "0123456789abcdef");
    if (check.records.size() != static_cast<size_t>(QHJson::kMaxRows) || check.ownIndex != 13)
        state.SkipWithError("the reply did not read as 20 rows with the own row at 13");
    twin.report(state);
}

} // namespace

BENCHMARK(ranking_list_read)->UseManualTime()->Unit(benchmark::kMicrosecond);
