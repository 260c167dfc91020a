// Load of a TMX map with 300 typed objects (the size of a busy gate), as a
// fraction of the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/tilemap/TmxReader.h"

using namespace qh;

namespace {

std::string makeMap(int objects) {
    std::string tmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="25" height="15" tilewidth="32" tileheight="32">
 <properties><property name="mapId" type="int" value="12"/></properties>
 <layer id="1" name="ground" width="25" height="15"><data encoding="csv">0</data></layer>
 <objectgroup id="2" name="logic">
)";
    for (int i = 0; i < objects; ++i) {
        std::string n = std::to_string(i);
        tmx += "  <object id=\"" + n + "\" name=\"t" + n + "\" type=\"" + std::to_string(4000 + i % 17) +
               "\" x=\"" + std::to_string(i % 800) + ".5\" y=\"" + std::to_string(i % 480) +
               "\" width=\"40\" height=\"30\">\n   <properties>\n"
               "    <property name=\"typeid\" type=\"int\" value=\"4\"/>\n"
               "    <property name=\"speed\" type=\"float\" value=\"1.5\"/>\n"
               "    <property name=\"onCloud\" type=\"bool\" value=\"false\"/>\n"
               "    <property name=\"label\" value=\"gold\"/>\n   </properties>\n  </object>\n";
    }
    return tmx + " </objectgroup>\n</map>\n";
}

void loadMap(benchmark::State& state) {
    const std::string text = makeMap(300);
    size_t objects = 0;
    for (auto _ : state) {
        auto map = TmxReader::parse(text, "bench.tmx");
        objects = map ? map->objectGroup("logic")->objects().size() : 0;
        benchmark::DoNotOptimize(map);
    }
    state.counters["objects"] = double(objects);
    state.counters["budget_fraction"] = benchmark::Counter(
        double(state.iterations()) * 0.0166667, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(loadMap)->Name("tmx_load_300_objects")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
