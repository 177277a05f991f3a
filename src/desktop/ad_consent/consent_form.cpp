/*
 * Shows the consent dialog as one of two pages on a canvas of its own: a question answered with
 * all or nothing, or a list with a switch for each choice. Both entry points create the form and
 * open a page; the question can lead on to the list. The switches write straight to `_choices`,
 * but callers hear of it only through `Dismissed`. Each way out goes through `Dismiss`, which
 * reports the answer and destroys the form.
 */
#include "desktop/ad_consent/consent_form.hpp"

#include "engine/ui/kit/kit.hpp"

namespace vialto::desktop {
namespace {

/// Above the game, its banner and the web panel.
constexpr int kSortOrder = 25'000;

constexpr char kQuestion[] =
    "Ads keep Vialto free. May we and our ad partners store information on this device, and use it to personalise "
    "and measure ads?\nYou can change your mind in the settings at any time.";

// One row of the options page. `choice` points to the member that its switch sets, so a new choice
// needs an entry here but no code of its own.
struct Option {
    const char* button;
    const char* title;
    const char* explanation;
    bool ConsentChoices::* choice;
};

constexpr Option kOptions[] = {
    {"storage", "Device storage", "Store and read information on this device.", &ConsentChoices::storage},
    {"personalisation", "Personalised ads", "Build a profile, and choose ads and content by it.",
     &ConsentChoices::personalisation},
    {"measurement", "Measurement", "Choose ads by limited data, and measure how they do.",
     &ConsentChoices::measurement},
    {"partners", "Ad partners", "Let our ad partners do the same.", &ConsentChoices::partners},
};

constexpr float kRowWidth = 800;
constexpr float kRowHeight = 196;
// 196 + 20 = 216 from the top of one row to the top of the next.
constexpr float kRowPitch = kRowHeight + 20;
constexpr float kRowPadding = 36;

constexpr TextStyle AlignedLeft(TextStyle style) {
    style.align = Align::Start;
    return style;
}

Ui<kit::Switch> AddOptionRow(SceneObject& card, const Option& option, bool on, float top) {
    // From a row of 800, the padding of 36 and this text leave 214 at the right, 36 of it padding
    // again, so the switch has 178.
    constexpr float kTextWidth = 550;
    const auto row = kit::Tile(card, theme::kWell).Size(kRowWidth, kRowHeight).Pivot(Anchor::kTop);
    row.At(Anchor::kTop, 0, top);
    kit::Text(row, option.title, AlignedLeft(theme::kCaption))
        .Size(kTextWidth, 56)
        .Pivot(Anchor::kLeft)
        .At(Anchor::kLeft, kRowPadding, 48);
    kit::Text(row, option.explanation, AlignedLeft(theme::kFootnote))
        .Size(kTextWidth, 96)
        .Pivot(Anchor::kLeft)
        .At(Anchor::kLeft, kRowPadding, -30);
    return kit::ToggleSwitch(row, option.button, on).Pivot(Anchor::kRight).At(Anchor::kRight, -kRowPadding);
}

}  // namespace

// An answer takes a click, so the caller can still subscribe to `Dismissed` on the form it gets
// back.
ConsentForm& ConsentForm::AskForConsent() {
    ConsentForm& form = Create();
    form.ShowQuestion();
    return form;
}

ConsentForm& ConsentForm::OfferOptions(ConsentChoices choices) {
    ConsentForm& form = Create();
    // Set before the page opens, as the switches take their initial state from it.
    form._choices = choices;
    form.ShowOptions();
    return form;
}

ConsentForm& ConsentForm::Create() {
    SceneObject& root = Canvas::Create("ConsentForm", kSortOrder).Object();
    root.KeepAcrossScenes();
    root.RunWhilePaused();
    kit::Backdrop(root);
    return root.Add<ConsentForm>();
}

SceneObject& ConsentForm::OpenPage(const char* title, float height) {
    // The page being replaced may be the one whose "Manage options" handler is running at this
    // moment.
    if (_page) _page->Destroy();
    const kit::DialogFrame dialog = kit::Dialog(Object(), title, height);
    // Closing gives no answer at all, which differs from refusing: that is an answer with each
    // choice false.
    dialog.close.OnClick([this] { Dismiss(std::nullopt); });
    _page = dialog.card;
    return dialog.card;
}

void ConsentForm::ShowQuestion() {
    SceneObject& card = OpenPage("Your ad choices", 1400);
    kit::Picture(card, "shield").Size(200).At(Anchor::kTop, 0, -300);
    kit::Text(card, kQuestion).Size(kRowWidth - 20, 420).At(Anchor::kTop, 0, -640);

    // Saying no is as easy as saying yes.
    const auto answer = [&](const char* name, const char* caption, kit::Tone tone, float y, ConsentChoices choices) {
        // The click handler outlives this function, so it copies `choices`; the outer lambda may
        // capture by reference because it is called only here.
        kit::PrimaryButton(card, name, caption, tone).Size(700, 152).At(Anchor::kBottom, 0, y).OnClick([this, choices] {
            Dismiss(choices);
        });
    };
    answer("accept", "Consent", kit::Tone::Green, 440, ConsentChoices::All());
    answer("refuse", "Do not consent", kit::Tone::Slate, 265, {});
    // After `AskForConsent` the choices still have their defaults, so the options open with each
    // switch off.
    kit::TextButton(card, "manage", "Manage options").At(Anchor::kBottom, 0, 110).OnClick([this] { ShowOptions(); });
}

void ConsentForm::ShowOptions() {
    SceneObject& card = OpenPage("Privacy options", 1340);
    // Offsets run downwards from the card's top. Below the title the four rows start at -10, -226,
    // -442 and -658, and the last ends at -854.
    float top = -kit::kDialogTitleHeight - 10;
    for (const Option& option : kOptions) {
        // Refers to a field of the form, not to a local, so the handler can still write to it
        // after this function returns.
        bool& choice = _choices.*option.choice;
        AddOptionRow(card, option, choice, top)->ValueChanged.Subscribe(*this, [&choice](bool on) { choice = on; });
        top -= kRowPitch;
    }
    kit::PrimaryButton(card, "confirm", "Confirm choices").Size(700, 152).At(Anchor::kBottom, 0, 150).OnClick([this] {
        // Switches changed before this click count only now; closing the page instead drops them.
        Dismiss(_choices);
    });
}

void ConsentForm::Dismiss(std::optional<ConsentChoices> answer) {
    // Raised before the form is destroyed, because the event is a member of it.
    Dismissed.Raise(answer);
    Object().Destroy();
}

}  // namespace vialto::desktop
