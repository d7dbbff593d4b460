// Clock texts, random picks, the bracketed variants of weapon descriptions and filled-in lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Utils {
public:
    Utils() = delete;

    // time seconds (negative counts as 0) in whole numbers of two digits at least: with digit 3
    // hours, minutes and seconds, with digit 2 total minutes and seconds; type 0 joins them with
    // ":", type 1 puts "h", "m" and "s" after them.
    static std::string GetTimeStr(float time, int digit, int type);
    // count distinct random integers from 0 to max - 1 in the order drawn (at most max of them).
    static std::vector<int> GetDifferentCounts(int max, int count);
    // Each run of three bracketed variants ("[a][b][c]") becomes the one numbered quality (0-2);
    // anything between the first variant and the third belongs to the variant after it.
    static std::string FixWeaponDesc(std::string_view desc, int quality);
    // The text with every "{0}" replaced by arg.
    static std::string FillArg(std::string text, const std::string& arg);
};
