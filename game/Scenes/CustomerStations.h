// The builders of the visitors' stations: the customer boat with its customer, its landing point,
// the cashier, the airport with its plane and trader, the order office and the gem merchant.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildCustomerBoatStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildCashierStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildCustomPointStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildAirportStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildOrderOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildGemMerchantStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
