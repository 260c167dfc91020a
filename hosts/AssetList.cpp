/*
 * Builds one JSON object from two tables: screen rows are copied field by field, then each asset
 * entry is appended to the array named after its kind.
 */
#include "hosts/AssetList.h"

#include "Classes/screens/QuarryhookScene.h"
#include "Classes/shell/AssetNames.h"

#include <json/json.h>

#include <cstring>

namespace qh {

namespace {

Json::Value screenRows() {
    Json::Value screens(Json::arrayValue);
    for (const ScreenEntry& entry : QuarryhookScene::screenTable()) {
        Json::Value row;
        row["screen"] = entry.screen;
        row["getter"] = entry.getter;
        row["file"] = entry.file;
        row["class"] = entry.className;
        row["start"] = entry.startType;
        screens.append(row);
    }
    return screens;
}

// A name without "%d" becomes a plain string. A pattern with first 1 and last 3 carries both
// numbers; with first 1 and last 0 the range is empty and both are left out.
Json::Value nameOf(const AssetNames::Entry& entry) {
    if (!std::strstr(entry.name, "%d")) return entry.name;
    Json::Value pattern;
    pattern["pattern"] = entry.name;
    if (entry.first <= entry.last) {
        pattern["first"] = entry.first;
        pattern["last"] = entry.last;
    }
    return pattern;
}

} // namespace

std::string AssetList::json() {
    Json::Value root;
    root["screens"] = screenRows();
    for (AssetNames::Kind kind : {AssetNames::Kind::kPicture, AssetNames::Kind::kSheet, AssetNames::Kind::kSkeleton,
                                  AssetNames::Kind::kParticle}) {
        // Creating the arrays up front keeps a kind without entries in the output as [] rather
        // than dropping its key.
        root[AssetNames::kindName(kind)] = Json::Value(Json::arrayValue);
    }
    for (const AssetNames::Entry& entry : AssetNames::all())
        root[AssetNames::kindName(entry.kind)].append(nameOf(entry));
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    return Json::writeString(writer, root) + "\n";
}

} // namespace qh
