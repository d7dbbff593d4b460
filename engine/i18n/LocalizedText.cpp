#include "engine/i18n/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::set_term(std::string term) {
    term_ = std::move(term);
    Redraw();
}

void LocalizedText::OnEnable() {
    Redraw();
    Ref<LocalizedText> self(this);
    listener_ = Localization::LanguageChanged().AddListener([self] {
        if (self) self->Redraw();
    });
}

void LocalizedText::OnDisable() {
    Localization::LanguageChanged().RemoveListener(listener_);
    listener_ = 0;
}

void LocalizedText::Redraw() {
    if (term_.empty()) return;
    if (Text* text = gameObject()->GetComponent<Text>()) text->set_text(Localization::Instance().Get(term_));
}

}  // namespace engine
