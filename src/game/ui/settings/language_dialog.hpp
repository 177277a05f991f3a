#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/label.hpp"
#include "game/shell/base_panel.hpp"
#include "localization/local_language.hpp"

namespace vialto::game {

/// A row of the language dialog: a language's own name for itself, in its own font.
class LanguageItem final : public Component {
public:
    explicit LanguageItem(localization::LocalLanguage language) : _language(language) {}

    localization::LocalLanguage Language() const { return _language; }
    bool IsSelect() const { return _selectedPoint->IsActive(); }
    void OnSelect() { _selectedPoint->SetActive(true); }
    void OnCancel() { _selectedPoint->SetActive(false); }

private:
    void OnCreate() override;
    void OnBegin() override;

    localization::LocalLanguage _language;
    Handle<SceneObject> _selectedPoint;
    Handle<Label> _localeText;
};

/// Lets the player mark a language, which takes effect only once it is confirmed.
class LanguageDialog final : public BasePanel {
public:
    /// Has a worker draw the rows' names ahead, in the fonts that they show while the list arrives, so that its first
    /// frames don't: one a frame, until all are drawn or `StopPreparingNames`. For the settings, from which it opens,
    /// while they rest on top.
    static void PrepareNames();
    /// For when another panel moves, which the worker would slow.
    static void StopPreparingNames();

private:
    static void PrepareName(std::shared_ptr<const std::vector<std::pair<std::string, const Font*>>> names, size_t index,
                            float scale, int run);

    void OnCreate() override;
    void OnBegin() override;

    void OnLanguageChanged(size_t index);
    void ShowMark() const;
    void OnConfirm();
    void Close();

    std::vector<Handle<LanguageItem>> _items;
    /// The one that is marked, and the one in force when the dialog opened.
    localization::LocalLanguage _localLanguage{};
    localization::LocalLanguage _lastLanguage{};
    /// Stays set when the mark returns to the opening language, which is then reported as a change to itself.
    bool _changed = false;
};

}  // namespace vialto::game
