#include "engine/text/line_breaks.hpp"

#include <pango/pango.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/tsv.hpp"

namespace vialto {
namespace {

enum class Kind { Newline, Space, Mark, Opening, Closing, Hiragana, Katakana, Han, Thai, Hangul, Other };

/// Punctuation that ends a clause, which no line may start with.
constexpr std::u32string_view kClosing = U"!?:;,.\u2026\u2025\u3001\u3002\u30FB\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B";

/// Thai words that make a compound with the word after them, as ข้อกำหนด ("terms") or ความเป็นส่วนตัว ("privacy").
constexpr std::array<std::u16string_view, 5> kThaiPrefixes{u"ข้อ", u"ความ", u"การ", u"นัก", u"ผู้"};

/// Japanese particles that end a phrase.
constexpr std::array<std::u16string_view, 8> kJapaneseParticles{u"に", u"は", u"を", u"が", u"で", u"と", u"も", u"へ"};

/// Chinese particles that belong to the word before them.
constexpr std::array<std::u16string_view, 11> kChineseParticles{u"的", u"了", u"嗎", u"呢", u"吧", u"啊",
                                                                u"們", u"地", u"得", u"著", u"過"};

/// Vietnamese puts a space between syllables, not words. These words of several syllables are kept on one line where
/// the line has room for them, lower case.
constexpr std::u32string_view kVietnameseWords[] = {
    U"âm thanh",   U"bạn bè",     U"bằng cách",  U"bắt đầu",        U"bất tận",    U"bên dưới",   U"bình thường",
    U"bình yên",   U"bỏ qua",     U"bộ sưu tập", U"bùng nổ",        U"buổi tối",   U"cài đặt",    U"cảm ơn",
    U"cấp độ",     U"câu đố",     U"chắc chắn",  U"chào đón",       U"chào mừng",  U"chấp nhận",  U"chiến thắng",
    U"chính sách", U"chơi lại",   U"chủ đề",     U"chủ nhật",       U"chúng tôi",  U"cơn lốc",    U"cửa hàng",
    U"cuối tuần",  U"cuốn hút",   U"dẹp yên",    U"di chuyển",      U"dịch vụ",    U"diện mạo",   U"đặc biệt",
    U"đầu óc",     U"đầu tuần",   U"địa chỉ",    U"điện thoại",     U"điều khoản", U"đón chờ",    U"đồng ý",
    U"giải lao",   U"giao diện",  U"giữa tuần",  U"gợi ý",          U"góp ý",      U"hoàn tác",   U"hoàn thành",
    U"hôm nay",    U"hỗn độn",    U"khép lại",   U"khởi đầu",       U"không thể",  U"kỹ năng",    U"lẫn lộn",
    U"liên hệ",    U"lượt chơi",  U"màn chơi",   U"màn hình",       U"màu sắc",    U"miễn phí",   U"minh mẫn",
    U"mở đầu",     U"mở khóa",    U"mới nhất",   U"ngôn ngữ",       U"người chơi", U"niềm vui",   U"phần thưởng",
    U"phù hợp",    U"quảng cáo",  U"quay lại",   U"quyền riêng tư", U"ra mắt",     U"rèn luyện",  U"riêng tư",
    U"sẵn sàng",   U"sao chép",   U"sắp xếp",    U"sưu tập",        U"tận hưởng",  U"thành công", U"thảnh thơi",
    U"thế giới",   U"thời gian",  U"thông báo",  U"thông tin",      U"thư giãn",   U"thứ sáu",    U"thử tài",
    U"thử thách",  U"tiếng việt", U"tiếp theo",  U"tiếp tục",       U"tìm thấy",   U"trang chủ",  U"trí não",
    U"trò chơi",   U"trở lại",    U"trổ tài",    U"trước khi",      U"tuyệt vời",  U"ứng dụng",   U"vấn đề",
    U"vui chơi",   U"vui lòng",   U"vui vẻ",     U"xác nhận",       U"xếp chồng",
};

/// Japanese honorifics and demonstratives, which belong to the word after them.
constexpr std::array<std::u16string_view, 2> kJapanesePrefixes{u"お", u"ご"};
constexpr std::array<std::u16string_view, 4> kJapaneseDemonstratives{u"この", u"その", u"あの", u"どの"};

bool IsClosing(UChar32 c) {
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos || type == U_END_PUNCTUATION ||
           type == U_FINAL_PUNCTUATION;
}

Kind KindOf(UChar32 c) {
    if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029) return Kind::Newline;
    // No-break spaces are not white space to ICU, which is what we want.
    if (u_isWhitespace(c)) return Kind::Space;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    if (type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK) return Kind::Mark;
    if (IsClosing(c)) return Kind::Closing;
    if (type == U_START_PUNCTUATION || type == U_INITIAL_PUNCTUATION) return Kind::Opening;
    // The prolonged sound mark and the iteration mark are shared between scripts.
    if (c == 0x30FC) return Kind::Katakana;
    if (c == 0x3005) return Kind::Han;
    UErrorCode error = U_ZERO_ERROR;
    switch (uscript_getScript(c, &error)) {
        case USCRIPT_HIRAGANA:
            return Kind::Hiragana;
        case USCRIPT_KATAKANA:
            return Kind::Katakana;
        case USCRIPT_HAN:
            return Kind::Han;
        case USCRIPT_THAI:
            return Kind::Thai;
        case USCRIPT_HANGUL:
            return Kind::Hangul;
        default:
            return Kind::Other;
    }
}

bool IsNoBreakSpace(UChar32 c) {
    return c == 0x00A0 || c == 0x2007 || c == 0x202F;
}

bool IsDense(Kind kind) {
    return kind == Kind::Hiragana || kind == Kind::Katakana || kind == Kind::Han || kind == Kind::Thai;
}

bool IsWide(UChar32 c) {
    return c >= 0x3000 && c <= 0xFFEF;
}

template <class List>
bool IsOneOf(std::u16string_view word, const List& list) {
    return std::ranges::find(list, word) != list.end();
}

/// What the dictionary sees as words: the UTF-16 offsets at which they start, and the end.
std::vector<int32_t> DictionaryWords(const std::u16string& text, std::string_view language) {
    // Making one reads its rules and dictionaries, which costs more than a text's layout.
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> made;
    auto found = made.find(language);
    if (found == made.end()) {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(
            icu::BreakIterator::createWordInstance(icu::Locale(std::string(language).c_str()), error));
        if (U_FAILURE(error)) iterator.reset();
        found = made.emplace(std::string(language), std::move(iterator)).first;
    }
    icu::BreakIterator* words = found->second.get();
    std::vector<int32_t> starts;
    if (!words) return starts;
    const icu::UnicodeString shown(false, text.data(), static_cast<int32_t>(text.size()));
    words->setText(shown);
    for (int32_t at = words->first(); at != icu::BreakIterator::DONE; at = words->next()) starts.push_back(at);
    return starts;
}

/// A language's words that lean on a neighbour, folded to lower case.
struct LeaningWords {
    std::set<std::u32string, std::less<>> forward;
    std::set<std::u32string, std::less<>> back;
};

std::u32string Folded(std::u32string_view word) {
    std::u32string folded;
    for (const char32_t c : word)
        folded += static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
    return folded;
}

std::u32string FoldedUtf8(std::string_view word) {
    std::u32string decoded;
    for (int32_t at = 0; at < static_cast<int32_t>(word.size());) {
        UChar32 c = 0;
        U8_NEXT(word.data(), at, static_cast<int32_t>(word.size()), c);
        decoded += static_cast<char32_t>(c < 0 ? 0xFFFD : c);
    }
    return Folded(decoded);
}

using LeaningTable = std::map<std::string, LeaningWords, std::less<>>;

/// The lists of every language, read from the assets on first use, once: a table that can't be read is logged and
/// left out for the rest of the process, since reading it again would cost every text a failed read and a log line.
std::shared_ptr<const LeaningTable> TheLeaningWords() {
    static Immortal<std::mutex> guard;
    static Immortal<std::shared_ptr<const LeaningTable>> table;
    const std::scoped_lock lock(*guard);
    if (*table) return *table;
    auto read = std::make_shared<LeaningTable>();
    try {
        ReadTsv(Files::ProgramFolder() / "assets/text/leaning_words.tsv", {"language", "leans", "words"},
                [&](const TsvRow& row) {
                    const std::string_view leans = row.Text("leans");
                    if (leans != "forward" && leans != "back") row.Reject("leans", "forward or back");
                    LeaningWords& words = (*read)[std::string(row.Text("language"))];
                    std::string_view list = row.Text("words");
                    while (!list.empty()) {
                        const std::string_view word = list.substr(0, list.find(' '));
                        list.remove_prefix(std::min(word.size() + 1, list.size()));
                        if (!word.empty()) (leans == "forward" ? words.forward : words.back).insert(FoldedUtf8(word));
                    }
                });
    } catch (const std::exception& error) {
        Log::Error(std::string("The words that lean on their neighbours are left out: ") + error.what());
        read->clear();
    }
    *table = std::move(read);
    return *table;
}

/// Where Pango's own Thai dictionary lets lines start, by character.
std::vector<bool> ThaiWordStarts(std::string_view text, size_t characters) {
    std::vector<PangoLogAttr> attributes(characters + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("th"),
                        attributes.data(), static_cast<int>(attributes.size()));
    std::vector<bool> starts(characters + 1);
    for (size_t i = 0; i <= characters; ++i) starts[i] = attributes[i].is_line_break;
    return starts;
}

}  // namespace

/// A text as the rules of line breaking read it: its characters, what kind each is, and where the dictionary of its
/// script finds words. A place is the one before a character, by the character's index.
class LineBreaks::Reading {
public:
    Reading(std::string_view text, std::string_view language) : _text(text) {
        Decode();
        _kinds.resize(_characters.size());
        std::ranges::transform(_characters, _kinds.begin(), KindOf);
        _japanese = language.starts_with("ja") || std::ranges::any_of(_kinds, [](Kind kind) {
                        return kind == Kind::Hiragana || kind == Kind::Katakana;
                    });
        if (std::ranges::any_of(_kinds, IsDense)) _words = DictionaryWords(_utf16, _japanese ? "ja" : language);
        if (std::ranges::find(_kinds, Kind::Thai) != _kinds.end()) _thaiStarts = ThaiWordStarts(text, Count());
    }

    size_t Count() const { return _characters.size(); }
    /// The byte offset of each character, and the end.
    const std::vector<size_t>& Offsets() const { return _offsets; }
    const std::vector<int32_t>& Characters() const { return _characters; }
    const std::vector<Kind>& Kinds() const { return _kinds; }

    /// How readily a line may start at the place before character `i`, which is neither the first nor the end.
    Break Judge(size_t i) const {
        const Kind before = _kinds[i - 1];
        const Kind after = _kinds[i];
        if (before == Kind::Newline) return Break::Phrase;
        if (after == Kind::Space || after == Kind::Newline || after == Kind::Mark || after == Kind::Closing) {
            return Break::Never;
        }
        if (before == Kind::Space) return AfterSpace(i);
        if (before == Kind::Opening) return Break::Never;
        if (before == Kind::Closing && (IsWide(_characters[i - 1]) || IsDense(after))) return Break::Phrase;
        if (!IsDense(before) && !IsDense(after)) {
            // Korean breaks at spaces only; elsewhere Pango knows the rest, such as the place after a hyphen.
            return before == Kind::Hangul && after == Kind::Hangul ? Break::Never : Break::Word;
        }
        if (after == Kind::Opening) return Break::Phrase;
        if (before == Kind::Thai && after == Kind::Thai) return InsideThai(i);
        if (_japanese && before == Kind::Hiragana && after == Kind::Hiragana) {
            if (EndsPhraseAfterNoun(i)) return Break::Word;
            // The phrase after such a particle starts whole.
            if (i >= 2 && EndsPhraseAfterNoun(i - 1)) return Break::Never;
        }
        if (!IsDictionaryWordStart(i)) return Break::Never;
        if (before == Kind::Thai || after == Kind::Thai) return Break::Word;
        return _japanese ? InsideJapanese(i) : InsideChinese(i);
    }

private:
    void Decode() {
        for (int32_t at = 0; at < static_cast<int32_t>(_text.size());) {
            _offsets.push_back(static_cast<size_t>(at));
            UChar32 c = 0;
            U8_NEXT(_text.data(), at, static_cast<int32_t>(_text.size()), c);
            if (c < 0) c = 0xFFFD;
            _characters.push_back(c);
            _utf16At.push_back(static_cast<int32_t>(_utf16.size()));
            if (c > 0xFFFF) {
                _utf16 += static_cast<char16_t>(U16_LEAD(c));
                _utf16 += static_cast<char16_t>(U16_TRAIL(c));
            } else {
                _utf16 += static_cast<char16_t>(c);
            }
        }
        _offsets.push_back(_text.size());
        _utf16At.push_back(static_cast<int32_t>(_utf16.size()));
    }

    /// A space breaks, but for a Russian word of one letter, such as "с" or "в", which belongs to the word after it.
    Break AfterSpace(size_t i) const {
        size_t last = i - 1;
        while (last > 0 && _kinds[last] == Kind::Space) --last;
        const bool lone = last == 0 || _kinds[last - 1] == Kind::Space;
        UErrorCode error = U_ZERO_ERROR;
        if (lone && u_isalpha(_characters[last]) && uscript_getScript(_characters[last], &error) == USCRIPT_CYRILLIC) {
            return Break::Never;
        }
        return Break::Phrase;
    }

    /// The two dictionaries each split some compounds, and seldom the same ones. A prefix holds on to the word after
    /// it, and that to the next, as ความ|เป็น|ส่วนตัว.
    Break InsideThai(size_t i) const {
        const bool dictionaryWord = IsDictionaryWordStart(i);
        const std::u16string_view word = WordBefore(i);
        if (IsOneOf(word, kThaiPrefixes)) return Break::Never;
        const size_t wordStart = static_cast<size_t>(word.data() - _utf16.data());
        if (wordStart > 0 && IsOneOf(WordBefore(CharacterAt(wordStart)), kThaiPrefixes)) return Break::Cling;
        if (dictionaryWord && _thaiStarts[i]) return Break::Word;
        return dictionaryWord || _thaiStarts[i] ? Break::Cling : Break::Never;
    }

    /// At the start of one of the dictionary's words.
    Break InsideJapanese(size_t i) const {
        const Kind before = _kinds[i - 1];
        const Kind after = _kinds[i];
        // The dictionary cuts runs of hiragana and the endings of verbs anywhere, as ご|ざ|い|ます and 足|り, but after
        // a particle a new phrase begins, as in 本当に|やめますか, and a compound noun may take a verb, as in
        // 挑戦|できません.
        if (after == Kind::Hiragana && before == Kind::Hiragana) {
            const std::u16string_view word = WordBefore(i);
            return word.size() > 1 && IsOneOf(word.substr(word.size() - 1), kJapaneseParticles) ? Break::Word
                                                                                                : Break::Never;
        }
        if (after == Kind::Hiragana && before == Kind::Han)
            return WordBefore(i).size() > 1 ? Break::Cling : Break::Never;
        if (before == Kind::Hiragana) {
            if (IsOneOf(WordBefore(i), kJapanesePrefixes)) return Break::Never;
            return IsOneOf(WordBefore(i), kJapaneseDemonstratives) ? Break::Word : Break::Phrase;
        }
        // A particle belongs to the word before it, a compound of katakana is one word, and a kanji that the dictionary
        // leaves alone holds on to its neighbour, as 再 to 挑戦.
        if (before == Kind::Katakana && after == Kind::Katakana) return Break::Never;
        if (before == Kind::Han && after == Kind::Han && (IsOneHan(WordBefore(i)) || IsOneHan(WordAfter(i)))) {
            return Break::Cling;
        }
        const bool kanaAfter = after == Kind::Hiragana || after == Kind::Katakana;
        if (after == Kind::Hiragana || (before == Kind::Other && kanaAfter)) return Break::Cling;
        return Break::Word;
    }

    /// At the start of one of the dictionary's words. A word of one character leans on its neighbour, as 此 on 關卡,
    /// two of them make one word, and a particle belongs to the word before it, as 的 in 最新的.
    Break InsideChinese(size_t i) const {
        if (_kinds[i - 1] == Kind::Han && _kinds[i] == Kind::Han) {
            const bool oneBefore = IsOneHan(WordBefore(i));
            const bool oneAfter = IsOneHan(WordAfter(i));
            if ((oneBefore && oneAfter) || (oneAfter && IsOneOf(WordAfter(i), kChineseParticles))) return Break::Never;
            if (oneBefore || oneAfter) return Break::Cling;
        }
        return Break::Word;
    }

    /// A particle that starts the kana after a noun ends the noun's phrase, as で in タップで|もらえます, which the
    /// dictionary may read as でも, unless it starts the copula or できる, as in 中です and 挑戦できません, or a pair
    /// of particles, as in では.
    bool EndsPhraseAfterNoun(size_t i) const {
        const size_t particle = i - 1;
        if (particle == 0 || !IsOneOf(std::u16string_view(_utf16).substr(_utf16At[particle], 1), kJapaneseParticles)) {
            return false;
        }
        const Kind noun = _kinds[particle - 1];
        if (noun != Kind::Han && noun != Kind::Katakana && noun != Kind::Other) return false;
        // After a kanji, が may start the kana of a verb, as in 上がる.
        if (noun == Kind::Han && _characters[particle] == U'が') return false;
        const char16_t next = _utf16[_utf16At[i]];
        if (_characters[particle] == U'で' && (next == u'す' || next == u'し' || next == u'き')) return false;
        const bool pairEnds = i + 1 >= Count() || _kinds[i + 1] != Kind::Hiragana;
        return !(pairEnds && IsOneOf(std::u16string_view(_utf16).substr(_utf16At[i], 1), kJapaneseParticles));
    }

    bool IsDictionaryWordStart(size_t i) const { return std::ranges::binary_search(_words, _utf16At[i]); }

    /// The dictionary's word that ends at the place before character `i`.
    std::u16string_view WordBefore(size_t i) const {
        const auto start = std::ranges::lower_bound(_words, _utf16At[i]);
        const int32_t from = start == _words.begin() ? 0 : *std::prev(start);
        return std::u16string_view(_utf16).substr(from, _utf16At[i] - from);
    }

    /// The dictionary's word that starts at the place before character `i`.
    std::u16string_view WordAfter(size_t i) const {
        const auto end = std::ranges::upper_bound(_words, _utf16At[i]);
        const int32_t to = end == _words.end() ? static_cast<int32_t>(_utf16.size()) : *end;
        return std::u16string_view(_utf16).substr(_utf16At[i], to - _utf16At[i]);
    }

    size_t CharacterAt(size_t utf16Offset) const {
        return static_cast<size_t>(std::ranges::lower_bound(_utf16At, static_cast<int32_t>(utf16Offset)) -
                                   _utf16At.begin());
    }

    static bool IsOneHan(std::u16string_view word) { return word.size() == 1 && KindOf(word.front()) == Kind::Han; }

    std::string_view _text;
    std::vector<size_t> _offsets;
    std::vector<int32_t> _characters;
    std::u16string _utf16;
    /// Of each character, and the end.
    std::vector<int32_t> _utf16At;
    std::vector<Kind> _kinds;
    bool _japanese = false;
    /// The UTF-16 offsets at which the dictionary's words start, and the end; none in a text of no dense script.
    std::vector<int32_t> _words;
    std::vector<bool> _thaiStarts;
};

LineBreaks::LineBreaks(std::string_view text, std::string_view language,
                       const std::vector<std::pair<size_t, size_t>>& marked) {
    const Reading reading(text, language);
    _offsets = reading.Offsets();
    JudgeEachPlace(reading);
    KeepVietnameseWords(reading.Characters());
    FindLeaningWords(reading.Characters(), language);
    LetWordsThatLeanBackCling();
    KeepMarkedSpansWhole(marked);
}

void LineBreaks::JudgeEachPlace(const Reading& reading) {
    const size_t count = reading.Count();
    const std::vector<int32_t>& characters = reading.Characters();
    const std::vector<Kind>& kinds = reading.Kinds();
    _breaks.assign(count + 1, Break::Never);
    _glued.assign(count + 1, false);
    for (size_t i = 1; i < count; ++i) {
        _breaks[i] = reading.Judge(i);
        // A no-break space holds on to both its neighbours, as the narrow one before a French "!".
        _glued[i] = kinds[i] == Kind::Closing || kinds[i] == Kind::Mark || IsNoBreakSpace(characters[i]) ||
                    IsNoBreakSpace(characters[i - 1]);
    }
}

void LineBreaks::LetWordsThatLeanBackCling() {
    // A word that leans back clings to the word before it, as a particle does: "setujui dulu", "emin misin?".
    for (size_t i = 1; i + 1 < _offsets.size(); ++i) {
        if (_leansBack[i] && _breaks[i] == Break::Phrase) _breaks[i] = Break::Cling;
    }
}

void LineBreaks::KeepMarkedSpansWhole(const std::vector<std::pair<size_t, size_t>>& marked) {
    for (size_t i = 1; i + 1 < _offsets.size(); ++i) {
        const auto inside = [&](const std::pair<size_t, size_t>& span) {
            return span.first < _offsets[i] && _offsets[i] < span.second;
        };
        if (_breaks[i] < Break::InsideMark && std::ranges::any_of(marked, inside)) {
            constexpr Break kInside[] = {Break::Word, Break::InsideMark, Break::InsideMarkCling};
            _breaks[i] = kInside[static_cast<size_t>(_breaks[i])];
        }
    }
}

void LineBreaks::KeepVietnameseWords(const std::vector<int32_t>& characters) {
    std::u32string folded;
    for (const UChar32 c : characters) folded += static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
    const auto isLetter = [&](size_t i) { return i < folded.size() && u_isalpha(static_cast<UChar32>(folded[i])); };
    for (const std::u32string_view word : kVietnameseWords) {
        for (size_t at = folded.find(word); at != std::u32string::npos; at = folded.find(word, at + 1)) {
            if ((at > 0 && isLetter(at - 1)) || isLetter(at + word.size())) continue;
            for (size_t i = at + 1; i < at + word.size(); ++i) {
                if (folded[i - 1] == U' ' && _breaks[i] == Break::Phrase) _breaks[i] = Break::Cling;
            }
        }
    }
}

void LineBreaks::FindLeaningWords(const std::vector<int32_t>& characters, std::string_view language) {
    const size_t count = characters.size();
    _leansForward.assign(count + 1, false);
    _leansBack.assign(count + 1, false);
    const std::shared_ptr<const LeaningTable> table = TheLeaningWords();
    const auto found = table->find(language.substr(0, language.find_first_of("-_")));
    if (found == table->end()) return;
    const LeaningWords& words = found->second;
    const auto isBlank = [&](size_t i) {
        return u_isWhitespace(characters[i]) || KindOf(characters[i]) == Kind::Newline;
    };
    const auto isLetter = [&](size_t i) { return u_isalnum(characters[i]); };
    // Each word between blanks, without the quotes and brackets around it, as "¿No" or "dulu,".
    for (size_t start = 0; start < count;) {
        if (isBlank(start)) {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < count && !isBlank(end)) ++end;
        size_t first = start;
        while (first < end && !isLetter(first)) ++first;
        size_t last = end;
        while (last > first && !isLetter(last - 1)) --last;
        if (first < last) {
            std::u32string word;
            for (size_t i = first; i < last; ++i) word += static_cast<char32_t>(characters[i]);
            word = Folded(word);
            // A word that punctuation ends, as "a," leans on nothing after it.
            if (last == end && end < count && words.forward.contains(word)) _leansForward[end] = true;
            // Nor does a word lean on one that punctuation ends.
            const bool afterWord = first == start && start >= 2 && isLetter(start - 2);
            if (afterWord && words.back.contains(word)) _leansBack[start] = true;
        }
        start = end;
    }
}

bool LineBreaks::LeansForward(size_t offset) const {
    const auto found = std::ranges::lower_bound(_offsets, offset);
    return found != _offsets.end() && *found == offset && _leansForward[static_cast<size_t>(found - _offsets.begin())];
}

bool LineBreaks::LeansBack(size_t offset) const {
    const auto found = std::ranges::lower_bound(_offsets, offset);
    return found != _offsets.end() && *found == offset && _leansBack[static_cast<size_t>(found - _offsets.begin())];
}

Break LineBreaks::At(size_t offset) const {
    const auto found = std::ranges::lower_bound(_offsets, offset);
    if (found == _offsets.end() || *found != offset) return Break::Never;
    return _breaks[static_cast<size_t>(found - _offsets.begin())];
}

bool LineBreaks::IsGlued(size_t offset) const {
    const auto found = std::ranges::lower_bound(_offsets, offset);
    return found != _offsets.end() && *found == offset && _glued[static_cast<size_t>(found - _offsets.begin())];
}

}  // namespace vialto
