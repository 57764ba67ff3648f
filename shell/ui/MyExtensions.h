#pragma once
// Helpers shared by many screens: HTML colour texts and shuffling with the
// app's one random generator (tests seed it).
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Color.h"

namespace Vornak {

class MyExtensions {
public:
    // The colour of "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; red when unreadable.
    static engine::ui::Color ConvertToColor(std::string_view hex);

    // For n from the count down to 2: k from 0 to n-1, swap k and n-1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& random = Random();
        for (std::size_t n = list.size(); n > 1; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(random);
            using std::swap;
            swap(list[k], list[n - 1]);
        }
    }

    // The app's random generator, made on first use.
    static std::mt19937& Random();
    static void Seed(unsigned seed) { Random().seed(seed); }
    // From 0 to count-1 (0 when count is 0).
    static int Range(int count);
};

}  // namespace Vornak
