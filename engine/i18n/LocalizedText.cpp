/*
 * Binds a Text to a term or a composing function and rewrites it when the language changes. The
 * static calls find or add the component on the Text's object and pass the binding to a setter,
 * which redraws at once. While enabled, the component listens to LanguageChanged and redraws
 * through the same path.
 */
#include "engine/i18n/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

LocalizedText& LocalizedText::Of(Text& text) {
    GameObject& holder = *text.gameObject();
    if (auto* localized = holder.GetComponent<LocalizedText>()) return *localized;
    return *holder.AddComponent<LocalizedText>();
}

void LocalizedText::Term(Text* text, std::string term) {
    if (text) Of(*text).set_term(std::move(term));
}

void LocalizedText::Compose(Text* text, Composer compose) {
    if (text) Of(*text).set_compose(std::move(compose));
}

void LocalizedText::Write(Text* text, std::string value) {
    if (!text) return;
    if (auto* localized = text->gameObject()->GetComponent<LocalizedText>()) {
        // Dropping both bindings leaves Redraw nothing to write, so the plain value survives later
        // switches.
        localized->term_.clear();
        localized->compose_ = nullptr;
    }
    text->set_text(std::move(value));
}

void LocalizedText::set_term(std::string term) {
    term_ = std::move(term);
    // Redraw prefers a composer, so an old one would hide the new term.
    compose_ = nullptr;
    Redraw();
}

void LocalizedText::set_compose(Composer compose) {
    term_.clear();
    compose_ = std::move(compose);
    Redraw();
}

void LocalizedText::OnEnable() {
    Redraw();
    // A bare handle fits in the listener's own storage (a Ref's copy does not), so enabling a
    // text allocates nothing.
    const Object::Handle self = handle();
    listener_ = Localization::LanguageChanged().AddListener([self] {
        // Resolving the handle at call time avoids holding a pointer to the component.
        if (auto* text = static_cast<LocalizedText*>(Object::Resolve(self))) text->Redraw();
    });
}

void LocalizedText::OnDisable() {
    Localization::LanguageChanged().RemoveListener(listener_);
    listener_ = 0;
}

void LocalizedText::Redraw() {
    Text* text = gameObject()->GetComponent<Text>();
    if (!text) return;
    if (compose_) text->set_text(compose_());
    else if (!term_.empty()) text->set_text(Localization::Instance().Get(term_));
}

}  // namespace engine
