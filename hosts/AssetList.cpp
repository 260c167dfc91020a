#include "hosts/AssetList.h"

#include "Classes/screens/QuarryhookScene.h"

#include <json/json.h>

namespace qh {

std::string AssetList::json() {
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
    Json::Value root;
    root["screens"] = screens;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    return Json::writeString(writer, root) + "\n";
}

} // namespace qh
