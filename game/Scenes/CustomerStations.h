// The builders of the visitors' stations: the customer boat with its customer, and the cashier.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildCustomerBoatStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildCashierStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
