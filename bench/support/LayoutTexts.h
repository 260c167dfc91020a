// What the benchmarks that build screens share: reading the layouts a case
// reads, and their bare twin, a strict jsoncpp parse of the same texts.
// Header-only: it is included by the programs that link jsoncpp.
#pragma once

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchAssets.h"

namespace qh {

/// The texts of the files (relative to the asset root), or nothing, with the case failed, when one
/// cannot be read.
template <typename Files>
std::optional<std::vector<std::string>> readLayoutTexts(benchmark::State& state, const Files& files) {
    std::vector<std::string> texts;
    for (const char* file : files) {
        auto text = BenchAssets::read(file);
        if (!text) {
            state.SkipWithError(BenchAssets::missing(file).c_str());
            return std::nullopt;
        }
        texts.push_back(std::move(*text));
    }
    return texts;
}

/// Parses every text as the layout reader does (strict JSON), keeping nothing.
inline void parseLayoutsBare(const std::vector<std::string>& texts) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (const std::string& text : texts) {
        Json::Value doc;
        std::string error;
        benchmark::DoNotOptimize(reader->parse(text.data(), text.data() + text.size(), &doc, &error));
    }
}

} // namespace qh
