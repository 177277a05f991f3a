#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vialto {

/// How readily a careful typesetter of the script lets a line start at a place, from the best place to the last.
enum class Break : uint8_t {
    /// At a space, after a clause's punctuation, or between two phrases of Japanese.
    Phrase,
    /// Between two words of a phrase, in a script that puts no spaces between words.
    Word,
    /// Between a word and what clings to it: a particle, another word of a compound that is written as one, or the
    /// next syllable of a Vietnamese word.
    Cling,
    /// Where a marked span (a link, a colour) would be split between words: it stays whole where it can.
    InsideMark,
    /// Where a marked span would be split between a word and what clings to it.
    InsideMarkCling,
    /// Inside a word, or before punctuation that ends a clause: only a word too long for a line breaks there.
    Never,
};

/// Where lines may start in a text, which is valid UTF-8.
///
/// Spaces separate phrases in most scripts, and Korean breaks at them only. Japanese, Chinese and Thai put no spaces
/// between words: their words come from a dictionary, and then Japanese breaks between phrases (where a particle or an
/// ending is followed by a new word), Chinese after its punctuation and else between words of two characters or more,
/// and Thai at its spaces and else between whole compounds. Vietnamese breaks between words before it breaks between
/// the syllables of a word. A space before "!", "?", ":" or ";" never breaks.
class LineBreaks {
public:
    /// `marked` holds the byte ranges of marked spans. `language` is the text's, such as "ja", and decides whether a
    /// text of Han characters alone is read as Japanese or as Chinese.
    LineBreaks(std::string_view text, std::string_view language,
               const std::vector<std::pair<size_t, size_t>>& marked = {});

    /// Of the place at byte `offset`, at which a character starts.
    Break At(size_t offset) const;
    /// The offsets of the characters, and the end.
    const std::vector<size_t>& Offsets() const { return _offsets; }
    /// Whether a line may not end right before the character at `offset`, whatever else gives.
    bool IsGlued(size_t offset) const;
    /// Whether the word that ends right before the blank at `offset` belongs to the word after it, as an article, a
    /// preposition or a conjunction does, so that a line should not end with it.
    bool LeansForward(size_t offset) const;
    /// Whether the word that starts at `offset` belongs to the word before it, as a postposition such as the Turkish
    /// "için" does, so that a line should not start with it. It clings to that word: a line starts with it only where
    /// the two do not fit on a line.
    bool LeansBack(size_t offset) const;
    /// Whether any word leans back.
    bool HasLeaningBack() const { return std::ranges::find(_leansBack, true) != _leansBack.end(); }

private:
    class Reading;

    /// Judges how readily a line may start at each place, by the rules of the text's scripts alone.
    void JudgeEachPlace(const Reading& reading);
    /// Lets a line start at the space inside a word of several syllables only when the word is too long for a line.
    void KeepVietnameseWords(const std::vector<int32_t>& characters);
    /// Finds the words of the language's lists of those that lean on their neighbours.
    void FindLeaningWords(const std::vector<int32_t>& characters, std::string_view language);
    /// Keeps a word that leans back with the word before it where only a space parts them.
    void LetWordsThatLeanBackCling();
    /// Makes a break that would split a marked span a step less ready.
    void KeepMarkedSpansWhole(const std::vector<std::pair<size_t, size_t>>& marked);

    std::vector<size_t> _offsets;
    std::vector<Break> _breaks;  ///< One for each entry of `_offsets`.
    std::vector<bool> _glued;
    /// By character: the word before this one leans on the next; the word that starts here leans on the one before.
    std::vector<bool> _leansForward;
    std::vector<bool> _leansBack;
};

}  // namespace vialto
