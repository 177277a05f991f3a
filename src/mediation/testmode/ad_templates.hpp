#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/scene_object.hpp"

namespace vialto::admux {

/// The two prefabs that simulated ads are made from. An app may register its own, with the same named parts.
struct AdTemplates {
    /// "BannerView", with an image and a button, and "BannerDetailPage" with its "Button".
    static constexpr char kBannerView[] = "Templates/BannerView";
    /// "Panel" with the labels "AdContent" and "AdDescription", and the buttons "TriggerFailToShowButton",
    /// "TriggerClickButton" and "CloseButton".
    static constexpr char kFullScreenPage[] = "Templates/FullScreenPage";

    static void Register();

    /// A new, inactive object that survives scene loads. Null if there is no such prefab, or template ads aren't in
    /// use.
    static SceneObject* Instantiate(const std::string& address);

    // Both throw `std::logic_error` if the template lacks the part.
    static SceneObject& Part(const SceneObject& root, const std::string& path);
    template <class T>
    static T& Part(const SceneObject& root, const std::string& path) {
        T* component = Part(root, path).Get<T>();
        if (!component) throw std::logic_error("The ad template's " + path + " lacks a component.");
        return *component;
    }
};

}  // namespace vialto::admux
