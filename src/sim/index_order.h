#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace volarium {

/// Scratch for gathering entries about distinct flyers in any order and handing them back in
/// flyer index order, in time linear in their number plus one word per 64 flyers: a crowded flock
/// gathers hundreds of neighbours per flyer, and sorting them would cost more than finding them.
/// Entries may be gathered in a cheaper form than the one handed back, and completed only for
/// those kept. Allocates only in resize.
template <typename Entry, typename Gathered = Entry>
class IndexOrder {
public:
    /// Room for entries about flyers 0..flyers-1, at most one each.
    void resize(int flyers) {
        const auto n = static_cast<std::size_t>(flyers);
        if (gathered_.size() < n) {
            gathered_.resize(n);
            ordered_.resize(n);
            slots_.resize(n);
            marks_.resize((n + 63) / 64);
        }
    }
    /// Where to gather: one entry per flyer fits.
    std::span<Gathered> gathered() { return gathered_; }

    /// The first `count` gathered entries, gathered in index order already, each made into an
    /// Entry by `complete`.
    template <typename Complete>
    std::span<Entry> completed(std::size_t count, Complete&& complete) {
        for (std::size_t k = 0; k < count; ++k) {
            ordered_[k] = complete(gathered_[k]);
        }
        return std::span<Entry>(ordered_).first(count);
    }

    /// The first `count` gathered entries in the order of their `index`, which must be distinct
    /// and below the size given to resize, each made into an Entry by `complete`; the one about
    /// flyer `leftOut`, if gathered, is left out.
    template <typename Complete>
    std::span<Entry> inIndexOrder(std::size_t count, int leftOut, Complete&& complete) {
        if (count == 0) {
            return {};
        }
        std::size_t lowWord = marks_.size(), highWord = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const auto i = static_cast<std::size_t>(gathered_[k].index);
            marks_[i / 64] |= std::uint64_t{1} << (i % 64);
            slots_[i] = static_cast<int>(k);
            lowWord = std::min(lowWord, i / 64);
            highWord = std::max(highWord, i / 64);
        }
        if (leftOut >= 0 && static_cast<std::size_t>(leftOut) < slots_.size()) {
            const auto i = static_cast<std::size_t>(leftOut);
            marks_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
        }
        std::size_t n = 0;
        for (std::size_t w = lowWord; w <= highWord; ++w) {
            for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1) {
                const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
                ordered_[n++] = complete(gathered_[static_cast<std::size_t>(slots_[i])]);
            }
            marks_[w] = 0;
        }
        return std::span<Entry>(ordered_).first(n);
    }

private:
    std::vector<Gathered> gathered_;
    std::vector<Entry> ordered_;
    std::vector<int> slots_;  ///< by flyer index: where its entry was gathered
    std::vector<std::uint64_t> marks_;
};

}  // namespace volarium
