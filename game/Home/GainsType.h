// The kinds of goods token: the raw goods, then the products in the order of the production chain.
#pragma once

enum class GainsType : int { Gain1 = 0, Gain2 = 1, Gain3 = 2, Gain4 = 3, Gain5 = 4 };
