/*
 * Turns on the content whose slot equals the type; a type outside 0 to 2 hides all three.
 */
#include "UI/ResourseFrame.h"

#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"

void ResourseFrame::Init(int type) {
    index = type;
    for (int i = 0; i < kContents; ++i) {
        if (const auto& content = contents[static_cast<std::size_t>(i)]) content->SetActive(i == type);
    }
}

void ResourseFrame::OnOpen() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}
