/*
 * Picks a cell's picture from its own `sprites` list; both Init methods find the object that
 * carries the image and pass it to Paint.
 */
#include "UI/ChapterItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

// A missing object, image or sprite leaves the current picture in place.
void Paint(engine::GameObject* object, const std::vector<std::string>& sprites, int index) {
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace

// Machine id 1 takes sprites[0], whereas partner id 1 takes sprites[1].
void ChapterItem::InitMachine(int id) { Paint(gameObject(), sprites, id - 1); }

void ChapterItem::InitPartner(int id) {
    engine::Transform* frame = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    engine::Transform* icon = frame && frame->childCount() > 0 ? frame->GetChild(0) : nullptr;
    Paint(icon ? icon->gameObject() : nullptr, sprites, id);
}
