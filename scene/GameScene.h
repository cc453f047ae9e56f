#pragma once

#include <filesystem>
#include <string>

#include "platform/Geometry.h"

namespace ww {

class FigureLibrary;
class Scene;

struct SceneSettings {
    std::filesystem::path assets;  // the content folder
    std::string storeUrl;          // the review page; empty opens nothing
    std::string clockUrl;          // the web clock of the daily reward
    std::string consent;           // the consent stand-in: "required", "not-required", "failing"
};

// The colour the game starts in: the start fade's panel covers the whole canvas with it, so a
// window can show it before the content is read.
Color StartColour();

// Builds the authored scene: every node and component with its values, from the content.
// Returns false with `error` set when the content cannot be read. `figures`, when given, is the
// assets' figures folder already loading (FigureLibrary::BeginLoading): the scene takes it over
// instead of reading the folder itself.
bool BuildGameScene(Scene& scene, const SceneSettings& settings, std::string* error,
                    FigureLibrary* figures = nullptr);

}  // namespace ww
