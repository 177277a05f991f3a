#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <ranges>
#include <set>
#include <thread>

#include "base/files.hpp"
#include "base/log.hpp"
#include "engine/text/markup.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto {
namespace {

constexpr Vec2 kRoomy{2000, 400};

TEST(Markup, TakesOutKnownTagsAndLeavesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a</b><u>b</u><#49AEFE>c</color><color=red>d</color><color=\"#112233\">e", "abcde"},
        {"vector<int> </a> <#12345> <color=nope>", "vector<int> </a> <#12345> <color=nope>"},
        {"1 < 2 <<b>3</b>> <", "1 < 2 <3> <"},
        {"</u>stray", "stray"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    for (const auto& [source, text] : cases) EXPECT_EQ(Markup::Parse(source).text, text);
}

TEST(Markup, ClosesTheInnermostTagOfAKindAndRunsOpenOnesToTheEnd) {
    const Markup markup = Markup::Parse("<#FF0000>a<#00FF00>b<link=\"01\">c</color>d</link>e");
    std::vector<std::string> covered;
    for (const auto& span : markup.spans) covered.push_back(markup.text.substr(span.begin, span.end - span.begin));
    EXPECT_THAT(covered, testing::ElementsAre("abcde", "bc", "cd"));
    EXPECT_EQ(markup.spans[1].color, Color::Rgb(0x00FF00));
    EXPECT_EQ(markup.spans[2].id, "01");
}

TEST(TextLayout, EveryFontShowsEveryScript) {
    for (const char* name : {"NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansThai", "NotoSansTC"}) {
        const TextStyle style{.font = Font::Find(name)};
        ASSERT_NE(style.font, nullptr) << name;
        EXPECT_FALSE(TextLayout("Cấp Уровень ระดับ レベル 레벨 關卡", style, kRoomy).HasMissingGlyph()) << name;
    }
    EXPECT_TRUE(TextLayout("\U0010FF00", {}, kRoomy).HasMissingGlyph());
}

TEST(TextLayout, WrapsScriptsThatHaveNoSpaces) {
    for (const char* text : {"แตะที่หลอดเพื่อย้ายลูกบอลไปยังหลอดอื่น", "同じ色のボールの上にだけ置くことができます"}) {
        const TextLayout layout(text, {.size = 50, .wrap = true}, {400, 600});
        EXPECT_GT(layout.LineCount(), 1) << text;
        EXPECT_FALSE(layout.Overflows()) << text;
    }
}

/// The shipped text of `key` in the table of `language`.
std::string Shipped(std::string_view language, std::string_view key) {
    const std::string table =
        Files::Read(Files::ProgramFolder() / fmt::format("assets/strings/language_{}.tsv", language));
    for (const auto line : std::views::split(table, '\n')) {
        const std::string_view row(line.begin(), line.end());
        if (row.starts_with(key) && row.substr(key.size()).starts_with('\t'))
            return std::string(row.substr(key.size() + 1));
    }
    ADD_FAILURE() << key << " is not in " << language;
    return {};
}

/// Every text of the shipped table of `language`.
std::vector<std::string> ShippedTexts(std::string_view language) {
    std::vector<std::string> texts;
    const std::string table =
        Files::Read(Files::ProgramFolder() / fmt::format("assets/strings/language_{}.tsv", language));
    for (const auto line : std::views::split(table, '\n')) {
        const std::string_view row(line.begin(), line.end());
        if (const size_t tab = row.find('\t'); !row.starts_with('#') && tab != std::string_view::npos) {
            texts.emplace_back(row.substr(tab + 1));
        }
    }
    return texts;
}

/// `text` in capitals, all of it or its first letter only.
std::string InCapitals(const std::string& text, bool all) {
    icu::UnicodeString letters = icu::UnicodeString::fromUTF8(text);
    const int32_t first = letters.moveIndex32(0, 1);
    icu::UnicodeString head(letters, 0, all ? letters.length() : first);
    std::string result;
    head.toUpper(icu::Locale("vi")).append(letters, head.length(), letters.length()).toUTF8String(result);
    return result;
}

/// `text` with each of its words starting in a capital, as the name of a day is written.
std::string EachWordInCapitals(const std::string& text) {
    std::vector<std::string> words;
    for (const auto word : std::views::split(text, ' '))
        words.push_back(InCapitals(std::string(word.begin(), word.end()), false));
    return fmt::format("{}", fmt::join(words, " "));
}

/// A text as a language's reader meets it, and the stretches of it that no line may start or end inside.
struct Reading {
    const char* font;
    std::string text;
    std::vector<std::string> whole;
    /// Whose words lean on their neighbours; the font's own where empty.
    const char* language = "";
};

TextStyle Wrapped(const char* font, const char* language = "") {
    return {.size = 46, .wrap = true, .font = Font::Find(font, language)};
}

/// Lays `reading` out at widths from narrow to wide and checks at each that no line starts inside a stretch that fits
/// on a line. Gives how many widths took more than one line.
int CheckAtEveryWidth(const Reading& reading) {
    constexpr std::string_view kNoLineStart[] = {"!", "?", ":", ";", "！", "？", "。", "、", "，", "\u202F"};
    const TextStyle style = Wrapped(reading.font, reading.language);
    std::vector<float> wholeWidths;
    for (const std::string& word : reading.whole) {
        // A stretch that a rewording took out of its text would otherwise be checked nowhere.
        EXPECT_NE(TextLayout(reading.text, style, kRoomy).PlainText().find(word), std::string::npos) << word;
        wholeWidths.push_back(TextLayout(word, style, kRoomy).Size().x);
    }
    int wrapped = 0;
    for (float width = 150; width <= 1200; width += 10) {
        const TextLayout layout(reading.text, style, {width, 4000});
        const std::vector<std::string> lines = layout.LineTexts();
        SCOPED_TRACE(fmt::format("{}", fmt::join(lines, " / ")));
        wrapped += lines.size() > 1;
        EXPECT_EQ(fmt::format("{}", fmt::join(lines, "")), layout.PlainText());
        std::vector<size_t> starts;
        for (size_t at = 0; const std::string& line : lines) starts.push_back(at += line.size());
        starts.pop_back();
        for (const std::string& line : lines | std::views::drop(1)) {
            for (const std::string_view mark : kNoLineStart) EXPECT_FALSE(line.starts_with(mark));
        }
        for (size_t w = 0; w < reading.whole.size(); ++w) {
            const std::string& word = reading.whole[w];
            if (wholeWidths[w] > width) continue;
            for (size_t begin = layout.PlainText().find(word); begin != std::string::npos;
                 begin = layout.PlainText().find(word, begin + 1)) {
                for (const size_t start : starts) EXPECT_FALSE(begin < start && start < begin + word.size()) << word;
            }
        }
        if (std::ranges::all_of(wholeWidths, [&](float whole) { return whole <= width; })) {
            EXPECT_FALSE(layout.Overflows());
        }
    }
    return wrapped;
}

TEST(TextLayout, LinesNeitherStartNorEndInsideAWordAtAnyWidth) {
    const Reading readings[] = {
        {"NotoSansJP",
         Shipped("ja", "PrivacyPageText"),
         {"ご利用", "ありがとうございます！", "プライバシーポリシー", "利用規約", "Vialtoを", "最新の", "必要です。"}},
        {"NotoSansJP", Shipped("ja", "GetCoinPageText"), {"コインが", "足りません。", "タップで", "もらえます！"}},
        {"NotoSansJP", Shipped("ja", "SpecialPageText"), {"本当に", "やめますか？", "再挑戦は", "できません。"}},
        {"NotoSansJP", Shipped("ja", "GeneralTextSpecialLevel"), {"特別", "レベル"}},
        // Texts of earlier wordings, which hold rules that the shipped ones no longer show.
        {"NotoSansJP",
         "ダウンロードありがとうございます！Vialtoをプレイするには、最新の<u><link=\"01\">利用規約</link></u>と"
         "<u><link=\"02\">プライバシーポリシー</link></u>への同意が必要です。",
         {"ありがとうございます！", "プライバシーポリシー", "利用規約", "Vialtoを", "最新の", "必要です。"}},
        {"NotoSansJP",
         "コインが足りません。タップしてゲットしよう！",
         {"コインが", "足りません。", "タップして", "ゲットしよう！"}},
        {"NotoSansJP",
         "本当にやめますか？このレベルは再挑戦できません。",
         {"やめますか？", "このレベルは", "できません。"}},
        {"NotoSansJP", "スペシャルレベル", {"スペシャルレベル"}},
        {"NotoSansJP", "不具合・ご意見の内容：", {"ご意見の"}},
        {"NotoSansKR", Shipped("ko", "GetCoinPageText"), {"코인이", "부족해요.", "탭해서", "받으세요!"}},
        {"NotoSansKR",
         Shipped("ko", "PrivacyPageText"),
         {"함께하게", "기뻐요!", "서비스 이용약관과", "개인정보 처리방침에", "플레이하려면", "Vialto를"}},
        {"NotoSansKR", "Vialto를 매일 3개씩 플레이하고 10레벨을 깨세요!", {"Vialto를", "3개씩", "10레벨을", "깨세요!"}},
        {"NotoSansThai",
         "ดีใจมากที่คุณมาร่วมสนุกกับเรา! ก่อนเล่น Vialto โปรดยอมรับ<u><link=\"01\">ข้อกำหนดการให้บริการ</link></u>และ"
         "<u><link=\"02\">นโยบายความเป็นส่วนตัว</link></u>ฉบับล่าสุดของเรา",
         {"ข้อกำหนดการให้บริการ", "นโยบายความเป็นส่วนตัว", "ข้อกำหนด", "ความเป็นส่วนตัว", "ล่าสุด", "ยอมรับ"}},
        {"NotoSansThai", "หลอดนี้ยังล็อกอยู่ เล่นผ่านด่านเพื่อปลดล็อก!", {"เล่นผ่านด่านเพื่อปลดล็อก!", "หลอดนี้ยังล็อกอยู่"}},
        {"NotoSansTC", Shipped("zh-HK", "SpecialPageText"), {"此關卡", "退出嗎？", "重玩。"}},
        {"NotoSansTC",
         Shipped("zh-HK", "PrivacyPageText"),
         {"很高興", "我們！", "之前，", "同意", "最新的", "服務條款", "私隱", "政策。"}},
        {"NotoSansTC", Shipped("zh-HK", "GetCoinPageText"), {"金幣", "不足，", "按此", "領取", "更多！"}},
        {"NotoSansTC",
         "很高興你的加入！開始玩 Vialto 之前，請先同意我們最新的<u><link=\"01\">服務條款</link></u>及"
         "<u><link=\"02\">隱私權政策</link></u>。",
         {"很高興", "最新的", "服務條款", "隱私權政策。", "之前，"}},
        {"NotoSansTC", "金幣不足，點擊領取更多！", {"金幣", "點擊", "領取", "更多！"}},
        {"NotoSans",
         Shipped("fr", "PrivacyPageText"),
         {"accueillir\u202F!", "Conditions d’utilisation", "Politique de confidentialité"}},
        {"NotoSans", Shipped("fr", "SpecialPageText"), {"quitter\u202F?", "Ce\u00A0niveau", "rejoué."}},
        {"NotoSans", Shipped("fr", "GetCoinPageText"), {"pièces.", "gagner\u202F!"}},
        // Ordinary spaces before the marks, which a line may not start after either.
        {"NotoSans",
         "Nous sommes ravis de vous accueillir ! Pour jouer à Vialto, veuillez accepter nos dernières "
         "<u><link=\"01\">Conditions d'utilisation</link></u> et notre <u><link=\"02\">Politique de "
         "confidentialité</link></u>.",
         {"accueillir !", "Conditions d'utilisation", "Politique de confidentialité."}},
        {"NotoSans", "Vraiment quitter ? Ce niveau ne pourra pas être rejoué.", {"quitter ?", "rejoué."}},
        {"NotoSans",
         Shipped("vi", "PrivacyPageText"),
         {"chào đón", "vui lòng", "chấp nhận", "Điều khoản", "dịch vụ", "Chính sách", "quyền riêng tư", "mới nhất",
          "chúng tôi."}},
        {"NotoSans", Shipped("vi", "ToastTubeLock"), {"mở khóa!"}},
        {"NotoSans", Shipped("vi", "ToastThemeLock"), {"Chủ đề", "mở khóa!"}},
        {"NotoSans", Shipped("vi", "ToastBallLock"), {"mở khóa!"}},
        {"NotoSans", Shipped("vi", "GeneralTextSpecialLevel"), {"đặc biệt"}},
        // Each lock toast is read as two sentences, and each sentence fits the toast's line.
        {"NotoSans", Shipped("it", "ToastTubeLock"), {"Provetta bloccata.", "Gioca ancora per sbloccarla!"}},
        {"NotoSans", Shipped("it", "ToastThemeLock"), {"Tema bloccato.", "Gioca ancora per sbloccarlo!"}},
        {"NotoSans", Shipped("it", "ToastBallLock"), {"Palline bloccate.", "Gioca ancora per sbloccarle!"}},
        {"NotoSans", Shipped("in", "ToastTubeLock"), {"Tabung terkunci.", "Naik level untuk membukanya!"}},
        {"NotoSans", Shipped("in", "ToastThemeLock"), {"Tema terkunci.", "Naik level untuk membukanya!"}},
        {"NotoSans", Shipped("in", "ToastBallLock"), {"Bola terkunci.", "Naik level untuk membukanya!"}},
        {"NotoSans", Shipped("ms", "ToastTubeLock"), {"Tiub dikunci.", "Main lagi untuk membukanya!"}},
        {"NotoSans", Shipped("ms", "ToastThemeLock"), {"Tema dikunci.", "Main lagi untuk membukanya!"}},
        {"NotoSans", Shipped("ms", "ToastBallLock"), {"Bola dikunci.", "Main lagi untuk membukanya!"}},
        {"NotoSans", Shipped("nl", "ToastTubeLock"), {"Buisje vergrendeld.", "Speel verder en ontgrendel het!"}},
        {"NotoSans", Shipped("nl", "ToastThemeLock"), {"Thema vergrendeld.", "Speel verder en ontgrendel het!"}},
        {"NotoSans", Shipped("nl", "ToastBallLock"), {"Ballen vergrendeld.", "Speel verder en ontgrendel ze!"}},
        {"NotoSans", Shipped("in", "ToastLinkCopied"), {"Tautan disalin:", "tempel di browser"}},
        {"NotoSans", Shipped("ms", "ToastLinkCopied"), {"Pautan disalin:", "tampal dalam pelayar"}},
        {"NotoSans",
         "Мы очень рады, что вы с нами! Чтобы играть в Vialto, примите наши актуальные <u><link=\"01\">Условия "
         "использования</link></u> и <u><link=\"02\">Политику конфиденциальности</link></u>.",
         {"с нами!", "в Vialto,", "Условия использования", "и Политику"}},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.text);
        EXPECT_GT(CheckAtEveryWidth(reading), 5);
    }
}

TEST(TextLayout, KeepsAWordThatLeansBackWithTheWordBeforeItAtAnyWidth) {
    // Postpositions, particles and some adverbs belong to the word before them, as the Turkish "için" and "musun" and
    // the Indonesian "dulu" do.
    const Reading readings[] = {
        {"NotoSans", Shipped("th", "PrivacyPageText"), {"katıldığın için", "oynamak için"}, "tr"},
        {"NotoSans", Shipped("th", "SpecialPageText"), {"istiyor musun?"}, "tr"},
        {"NotoSans", "Bu seviye tekrar oynanamaz, emin misin?", {"emin misin?"}, "tr"},
        {"NotoSans", Shipped("in", "PrivacyPageText"), {"setujui dulu"}, "id"},
        {"NotoSans", "Yakin mau keluar? Level ini tidak bisa diulang lagi.", {"Level ini", "diulang lagi."}, "id"},
        {"NotoSans", Shipped("ms", "SpecialPageText"), {"Tahap ini", "dimainkan semula."}, "ms"},
    };
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.text);
        EXPECT_GT(CheckAtEveryWidth(reading), 5);
    }
}

TEST(TextLayout, TheWordsThatLeanOnANeighbourNeverMakeATextShrinkOrOverflow) {
    // The tables whose languages have words that lean back, in boxes too small for some of their texts.
    constexpr TextStyle kBody{.size = 46, .minScale = 0.55f, .wrap = true, .lineHeight = 1.4f};
    for (const auto& [table, language] : {std::pair("in", "id"), std::pair("ms", "ms"), std::pair("th", "tr")}) {
        TextStyle leaning = kBody;
        leaning.font = Font::Find("NotoSans", language);
        int shrunk = 0;
        for (const std::string& text : ShippedTexts(table)) {
            for (float width = 200; width <= 1000; width += 80) {
                const TextLayout plain(text, kBody, {width, 200});
                const TextLayout leant(text, leaning, {width, 200});
                EXPECT_EQ(leant.FontSize(), plain.FontSize()) << text << " at " << width;
                EXPECT_EQ(leant.Overflows(), plain.Overflows()) << text << " at " << width;
                shrunk += plain.FontSize() < kBody.size;
            }
        }
        EXPECT_GT(shrunk, 20) << table;
    }
}

TEST(TextLayout, ATableOfLeaningWordsThatCantBeReadIsTriedAndLoggedOnce) {
    // The table is read once for the process, so the check runs in a process of its own that has not read it yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            /// A disk on which the table can't be read, and which counts the tries.
            class Unreadable final : public FileSystem {
            public:
                std::string Read(const Path& file) override {
                    if (file.filename() != "leaning_words.tsv") return FileSystem::Read(file);
                    ++tries;
                    throw FileError("read", file, std::make_error_code(std::errc::io_error));
                }
                int tries = 0;
            };
            const auto disk = std::make_shared<Unreadable>();
            Files::Use(disk);
            int errors = 0;
            const Subscription counting =
                Log::Listen([&](LogType type, std::string_view) { errors += type == LogType::Error; });
            for (int i = 0; i < 200; ++i)
                TextLayout("Aramıza katıldığın için çok mutluyuz!", Wrapped("NotoSans", "tr"), {300, 400});
            std::fprintf(stderr, "tries %d, errors %d\n", disk->tries, errors);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "tries 1, errors 1\n");
}

TEST(TextLayout, KeepsEveryCompoundOfTheVietnameseTextsWhole) {
    // The words of several syllables in the shipped texts, as a Vietnamese reader finds them.
    const std::vector<std::string> compounds = {
        "âm thanh",  "bắt đầu",   "bằng cách", "bất tận",   "bên dưới",  "bình yên",  "bỏ qua",     "bộ sưu tập",
        "buổi tối",  "bùng nổ",   "cài đặt",   "câu đố",    "chào đón",  "chào mừng", "chấp nhận",  "chính sách",
        "chơi lại",  "chủ đề",    "chủ nhật",  "chúng tôi", "cơn lốc",   "cửa hàng",  "cuối tuần",  "cuốn hút",
        "dẹp yên",   "dịch vụ",   "di chuyển", "diện mạo",  "đặc biệt",  "đầu óc",    "địa chỉ",    "điều khoản",
        "đón chờ",   "đồng ý",    "giải lao",  "giữa tuần", "góp ý",     "hoàn tác",  "hỗn độn",    "khép lại",
        "khởi đầu",  "không thể", "lẫn lộn",   "liên hệ",   "lượt chơi", "màn chơi",  "màu sắc",    "miễn phí",
        "minh mẫn",  "mở đầu",    "mở khóa",   "mới nhất",  "ngôn ngữ",  "niềm vui",  "quảng cáo",  "quyền riêng tư",
        "ra mắt",    "rèn luyện", "sao chép",  "sắp xếp",   "sẵn sàng",  "tận hưởng", "thảnh thơi", "thế giới",
        "thời gian", "thông tin", "thư giãn",  "thử tài",   "thử thách", "thứ sáu",   "tiếng việt", "tiếp theo",
        "tìm thấy",  "trang chủ", "trí não",   "trổ tài",   "tuyệt vời", "ứng dụng",  "vấn đề",     "vui chơi",
        "vui lòng",  "vui vẻ",    "xếp chồng", "phù hợp",   "trước khi",
    };
    std::vector<std::string> texts = ShippedTexts("vi");
    ASSERT_GT(texts.size(), 50u);
    // And wordings that readers proposed, which a later edit of the table may well take up.
    texts.push_back("Không có ứng dụng phù hợp. Đã sao chép địa chỉ.");
    texts.push_back("Vui lòng đồng ý với Điều khoản dịch vụ trước khi chơi.");
    int wrapped = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Written as they show, in capitals where a title starts, and a day's name with each word in capitals.
        std::vector<std::string> whole;
        for (const std::string& compound : compounds) {
            for (const std::string& shown :
                 {compound, InCapitals(compound, false), InCapitals(compound, true), EachWordInCapitals(compound)}) {
                // With the punctuation that clings to it.
                for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at + 1)) {
                    const size_t end = text.find_first_not_of("!?.,:;/", at + shown.size());
                    whole.push_back(text.substr(at, end - at));
                }
            }
        }
        if (!whole.empty()) wrapped += CheckAtEveryWidth({"NotoSans", text, whole});
    }
    EXPECT_GT(wrapped, 1000);
}

TEST(TextLayout, EndsLinesWhereTheReaderPausesAndLeavesNoWordAlone) {
    // Of the ways to fill the fewest lines, the one that ends them at a sentence, keeps a short word with the word
    // after it and leaves no word alone on a line.
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"No app can open this. Address copied.", 600, {"No app can open this. ", "Address copied."}},
        {"No app can open this. Address copied.", 400, {"No app can ", "open this. ", "Address copied."}},
        {"Tippe, um die Kugeln auszuwählen", 700, {"Tippe, ", "um die Kugeln auszuwählen"}},
        // A sentence's first words that end a line at a clause are a whole of their own.
        {"Design gesperrt. Spiel weiter, um es freizuschalten!",
         720,
         {"Design gesperrt. Spiel weiter, ", "um es freizuschalten!"}},
        // Vietnamese puts spaces between syllables, which are all short.
        {"Ống đang khóa. Vượt thêm màn để mở khóa!", 500, {"Ống đang khóa. ", "Vượt thêm màn ", "để mở khóa!"}},
        {"Aucune appli ne peut l’ouvrir. Adresse copiée.", 800, {"Aucune appli ne peut l’ouvrir. ", "Adresse copiée."}},
        {"Không có ứng dụng nào mở được. Đã sao chép địa chỉ.",
         450,
         {"Không có ứng dụng ", "nào mở được. ", "Đã sao chép địa chỉ."}},
        {"Tubo bloqueado. ¡Supera niveles para desbloquearlo!",
         500,
         {"Tubo bloqueado. ", "¡Supera niveles ", "para desbloquearlo!"}},
        // One line more than the fewest keeps a sentence's first word off the end of a line.
        {"Tube verrouillé. Terminez des niveaux pour le débloquer !",
         800,
         {"Tube verrouillé. ", "Terminez des niveaux ", "pour le débloquer !"}},
        {"Không đủ xu. Chạm để nhận thêm!", 300, {"Không đủ xu. ", "Chạm để ", "nhận thêm!"}},
        {"Schön, dass du dabei bist! Um Vialto zu spielen, akzeptiere bitte unsere aktuellen Nutzungsbedingungen und "
         "unsere Datenschutzerklärung.",
         900,
         {"Schön, dass du dabei bist! ", "Um Vialto zu spielen, akzeptiere bitte ",
          "unsere aktuellen Nutzungsbedingungen ", "und unsere Datenschutzerklärung."}},
    };
    for (const Case& test : cases) {
        EXPECT_THAT(TextLayout(test.text, Wrapped("NotoSans"), {test.width, 4000}).LineTexts(),
                    testing::ElementsAreArray(test.lines));
    }
    // But not where the box has room for the fewest alone.
    EXPECT_THAT(
        TextLayout("Tube verrouillé. Terminez des niveaux pour le débloquer !", Wrapped("NotoSans", "fr"), {800, 120})
            .LineTexts(),
        testing::ElementsAre("Tube verrouillé. Terminez ", "des niveaux pour le débloquer !"));
}

TEST(TextLayout, WeighsEachFlawOfALayoutByWhatItCostsAReader) {
    // A word that leans on its neighbour parted from it weighs more than a line of one word, and a sentence's first
    // words at a line's end more still, so much that a line more is taken to trade them for a lone word. In the running
    // text of the free-coins dialog and the level guide's plate.
    constexpr TextStyle kBody{.size = 46, .minScale = 0.55f, .wrap = true, .lineHeight = 1.4f};
    constexpr TextStyle kGuide{.size = 54, .minScale = 0.55f, .bold = true, .wrap = true};
    struct Case {
        const char* language;
        const char* text;
        TextStyle style;
        Vec2 box;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ms",
         "Syiling tidak cukup. Ketik untuk mendapatkan lagi!",
         kBody,
         {600, 200},
         {"Syiling tidak cukup. ", "Ketik ", "untuk mendapatkan lagi!"}},
        {"id", "Ketuk untuk memindahkan bola", kGuide, {832, 146}, {"Ketuk ", "untuk memindahkan bola"}},
        // A line more that would only trade a parted word for a lone word is not taken; and the last word of a text
        // alone weighs more than a lone word elsewhere.
        {"es", "Toca para elegir las bolas", kBody, {340, 200}, {"Toca para ", "elegir las bolas"}},
        {"de", "Werbung wird geladen", kBody, {400, 200}, {"Werbung ", "wird geladen"}},
        // An emoji is no word to leave alone on the last line.
        {"en", "Let's have fun in the Vialto! 🎪", kBody, {600, 200}, {"Let's have fun ", "in the Vialto! 🎪"}},
    };
    for (const Case& test : cases) {
        TextStyle style = test.style;
        style.font = Font::Find("NotoSans", test.language);
        const TextLayout layout(test.text, style, test.box);
        EXPECT_THAT(layout.LineTexts(), testing::ElementsAreArray(test.lines));
        EXPECT_EQ(layout.FontSize(), test.style.size) << test.text;
    }
}

TEST(TextLayout, BreaksTheReviewedTextsOfTheScreensWhereTheirReadersPauseAtFullSize) {
    // The boxes and styles of the screens that show them: the privacy and special-level dialogs' running text, the
    // level guide's plate, a dialog's title and a wide button's caption.
    constexpr TextStyle kBody{.size = 46, .minScale = 0.55f, .wrap = true, .lineHeight = 1.4f};
    constexpr TextStyle kGuide{.size = 54, .minScale = 0.55f, .bold = true, .wrap = true};
    constexpr TextStyle kTitle{.size = 76, .minScale = 0.5f, .bold = true, .lineHeight = 1.2f};
    constexpr TextStyle kCaption{.size = 66.9f, .minScale = 0.45f, .bold = true};
    constexpr TextStyle kToast{.size = 48, .minScale = 0.5f, .bold = true, .wrap = true};
    constexpr Vec2 kPrivacy{760, 360};
    constexpr Vec2 kSpecial{600, 200};
    constexpr Vec2 kPlate{832, 146};
    // A toast's, with room for two lines, and for three.
    constexpr Vec2 kToastBox{772, 126};
    constexpr Vec2 kTallToastBox{772, 126 + 1.3f * 48};
    struct Case {
        const char* table;
        const char* key;
        const char* font;
        const char* language;
        TextStyle style;
        Vec2 box;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A sentence's first words and a word that leans on the next stay off a line's end, by one line more.
        {"es",
         "SpecialPageText",
         "NotoSans",
         "es",
         kBody,
         kSpecial,
         {"¿Quieres salir? ", "No podrás volver ", "a jugar este nivel."}},
        {"pt",
         "SpecialPageText",
         "NotoSans",
         "pt",
         kBody,
         kSpecial,
         {"Quer mesmo sair? ", "Não será possível ", "repetir este nível."}},
        {"th",
         "SpecialPageText",
         "NotoSans",
         "tr",
         kBody,
         kSpecial,
         {"Çıkmak istiyor musun? ", "Bu seviye tekrarlanamaz."}},
        {"in",
         "PrivacyPageText",
         "NotoSans",
         "id",
         kBody,
         kPrivacy,
         {"Senang sekali kamu bergabung! ", "Untuk memainkan Vialto, ", "setujui dulu Ketentuan Layanan ",
          "dan Kebijakan Privasi ", "terbaru kami."}},
        {"ko",
         "PrivacyPageText",
         "NotoSansKR",
         "",
         kBody,
         kPrivacy,
         {"함께하게 되어 정말 기뻐요! ", "Vialto를 플레이하려면 ", "최신 서비스 이용약관과 ",
          "개인정보 처리방침에 동의해 주세요."}},
        {"th",
         "PrivacyPageText",
         "NotoSans",
         "tr",
         kBody,
         kPrivacy,
         {"Aramıza katıldığın için ", "çok mutluyuz! ", "Vialto'yu oynamak için güncel ",
          "Hizmet Şartları ve Gizlilik Politikası ", "metinlerini kabul etmen gerekiyor."}},
        {"th",
         "LevelGuideText2",
         "NotoSans",
         "tr",
         kGuide,
         kPlate,
         {"Yalnızca AYNI RENK toplar ", "birbirinin üstüne konabilir"}},
        {"vi",
         "LevelGuideText2",
         "NotoSans",
         "vi",
         kGuide,
         kPlate,
         {"Chỉ bóng CÙNG MÀU ", "mới xếp chồng lên nhau được"}},
        {"ms", "LevelGuideText2", "NotoSans", "ms", kGuide, kPlate, {"Hanya bola SEWARNA ", "boleh ditindan"}},
        {"nl",
         "SpecialPageText",
         "NotoSans",
         "nl",
         kBody,
         kSpecial,
         {"Wil je echt stoppen? ", "Je kunt dit level ", "niet opnieuw spelen."}},
        {"nl", "RatingPageTitle", "NotoSans", "nl", kTitle, {680, 130}, {"Vind je het leuk?"}},
        {"nl", "PrivacyPageButton", "NotoSans", "nl", kCaption, {650, 155}, {"Akkoord en spelen"}},
        {"in", "LevelGuideText1B", "NotoSans", "id", kGuide, kPlate, {"Ketuk untuk pindahkan bola"}},
        {"ru",
         "ToastMailCopied",
         "NotoSans",
         "ru",
         kToast,
         kToastBox,
         {"Адрес почты скопирован: ", "вставьте в приложение почты"}},
        // A line without a space holds many Chinese words, and is evened out with the others as any line is.
        {"zh-HK",
         "PrivacyPageText",
         "NotoSansTC",
         "",
         kBody,
         kPrivacy,
         {"很高興你加入我們！", "開始玩 Vialto 之前，請先同意", "我們最新的服務條款及私隱政策。"}},
        {"zh-HK", "ToastLinkCopied", "NotoSansTC", "", kToast, kToastBox, {"已複製連結，請貼到瀏覽器"}},
        {"zh-HK", "ToastMailCopied", "NotoSansTC", "", kToast, kToastBox, {"已複製電郵地址，", "請貼到電郵應用程式"}},
        // A toast that grows a line keeps the first word of a sentence off a line's end, and starts a line at a phrase.
        {"en",
         "ToastTubeLock",
         "NotoSans",
         "en",
         kToast,
         kTallToastBox,
         {"Tube unavailable. ", "Play and reach levels ", "to unlock it!"}},
    };
    for (const Case& test : cases) {
        TextStyle style = test.style;
        style.font = Font::Find(test.font, test.language);
        const TextLayout layout(Shipped(test.table, test.key), style, test.box);
        SCOPED_TRACE(layout.PlainText());
        EXPECT_THAT(layout.LineTexts(), testing::ElementsAreArray(test.lines));
        EXPECT_EQ(layout.FontSize(), test.style.size);
        EXPECT_FALSE(layout.Overflows());
    }
}

TEST(TextLayout, NoLineStartsAtANoBreakSpace) {
    // Not even where the rules of line breaking let one start, after a space, a hyphen or a bar.
    for (const char* text : {"Voici le prix \u00A0100 euros pour tout", "Voici le prix-\u00A0100 euros pour tout",
                             "Voici le prix|\u00A0100 euros pour tout", "Voici le prix \u202F100 euros pour tout"}) {
        for (const float size : {20, 30, 46}) {
            for (float width = 60; width <= 400; width += 5) {
                const TextLayout layout(text, {.size = size, .wrap = true}, {width, 4000});
                const std::vector<std::string> lines = layout.LineTexts();
                EXPECT_EQ(fmt::format("{}", fmt::join(lines, "")), layout.PlainText());
                for (const std::string& line : lines | std::views::drop(1)) {
                    EXPECT_FALSE(line.starts_with("\u00A0") || line.starts_with("\u202F"))
                        << fmt::format("{} at {} wide: {}", size, width, fmt::join(lines, " / "));
                }
            }
        }
    }
}

TEST(TextLayout, LaysOutTextsThatOnceEndedTheGame) {
    // A terms page of a few odd bytes, with a letter written right to left, a control that ends a paragraph of mixed
    // directions, bytes that are no UTF-8 and a Han letter, as the web panel lays it out; and what the search of
    // the layout's fuzzer found.
    const std::string texts[] = {
        "\xda\xbe\xed\x97pppppppppppppppppppppp\x97\x9c\x94\xbe\xff|\xff\xe4\xb8\x80\x1d\xff",
        // Letters written right to left are measured in the order shown, which runs backwards.
        "Vialto \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D5\u05DE\u05DC\u05D5\u05D0\u05D5 "
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643 again and again",
    };
    for (const std::string& text : texts) {
        for (const Align align : {Align::Start, Align::Center}) {
            for (float width = 40; width <= 1000; width += 12) {
                const TextStyle style{.size = 40, .wrap = true, .richText = false, .align = align, .lineHeight = 1.45f};
                const TextLayout layout(text, style, {width, TextLayout::kUnbounded});
                EXPECT_EQ(fmt::format("{}", fmt::join(layout.LineTexts(), "")), layout.PlainText()) << width;
                // Every piece of these fits on a line of that width.
                if (width >= 400)
                    EXPECT_FALSE(layout.Overflows()) << fmt::format("{}", fmt::join(layout.LineTexts(), " / "));
                EXPECT_GT(layout.Rasterize(0.5f).bitmap.width, 0);
            }
        }
    }
}

TEST(TextLayout, EvensOutCentredLines) {
    const TextStyle style{.size = 50, .wrap = true, .font = Font::Find("NotoSansKR")};
    const TextLayout layout("가나다 라마바 사아자 차카타", style, {500, 600});
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_NEAR(layout.Size().x, TextLayout("가나다 라마바", style, kRoomy).Size().x, 1);
}

TEST(TextLayout, ShrinksBeforeItBreaksAWordAndReportsWhatStillDoesNotFit) {
    const char* word = "Datenschutzeinstellungen";
    const TextLayout shrunk(word, {.size = 60, .minScale = 0.5f, .wrap = true}, {500, 200});
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_THAT(shrunk.Size().x, testing::AllOf(testing::Gt(460), testing::Lt(501)));

    EXPECT_EQ(TextLayout(word, {.size = 60, .wrap = true}, {500, 200}).LineCount(), 2);
    EXPECT_TRUE(TextLayout(word, {.size = 60, .minScale = 0.9f}, {500, 200}).Overflows());
    EXPECT_TRUE(TextLayout("a\nb\nc", {.size = 60}, {500, 150}).Overflows());
}

TEST(TextLayout, FindsLinksOnEveryLineTheyTouch) {
    const TextLayout layout("mmmm <link=\"01\">mmmm\nmmmm</link> mmmm\n<link=\"02\">mmmm</link>",
                            {.size = 40, .align = Align::Start, .verticalAlign = Align::Start, .lineHeight = 1.25f},
                            {1000, 150});
    EXPECT_EQ(layout.LinkAt({70, 125}), -1);
    EXPECT_EQ(layout.LinkAt({230, 125}), 0);
    EXPECT_EQ(layout.LinkAt({70, 75}), 0);
    EXPECT_EQ(layout.LinkAt({230, 75}), -1);
    EXPECT_EQ(layout.LinkAt({70, 25}), 1);
    EXPECT_EQ(layout.LinkAt({230, 25}), -1);
}

TEST(TextLayout, DrawsTheUnderlineClearOfTheMarksBelowTheLetters) {
    // The Vietnamese dot below, the Turkish cedilla and a descender reach down through the line of an underline.
    constexpr float kScale = 2;
    const TextStyle style{.size = 46, .color = Color::White()};
    for (const std::string text : {"dịch vụ", "Şartları çağ", "Chính sách quyền riêng tư"}) {
        SCOPED_TRACE(text);
        const TextLayout::Raster plain = TextLayout(text, style, kRoomy).Rasterize(kScale);
        const TextLayout::Raster underlined = TextLayout("<u>" + text + "</u>", style, kRoomy).Rasterize(kScale);
        // The ink of the letters alone, at a pixel of the underlined raster.
        const auto letters = [&](int x, int y) {
            const int px = x + static_cast<int>(std::lround((underlined.area.min.x - plain.area.min.x) * kScale));
            const int py = y + static_cast<int>(std::lround((plain.area.max.y - underlined.area.max.y) * kScale));
            if (px < 0 || py < 0 || px >= plain.bitmap.width || py >= plain.bitmap.height) return 0u;
            return plain.bitmap.At(px, py) >> 24;
        };
        std::set<int> underlinedColumns;
        for (int y = 0; y < underlined.bitmap.height; ++y) {
            for (int x = 0; x < underlined.bitmap.width; ++x) {
                if ((underlined.bitmap.At(x, y) >> 24) < 128 || letters(x, y) > 0) continue;
                underlinedColumns.insert(x);
                // Not even touching the letters.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) EXPECT_LT(letters(x + dx, y + dy), 24u) << x << ", " << y;
                }
            }
        }
        EXPECT_GT(static_cast<float>(underlinedColumns.size()), 0.7f * static_cast<float>(plain.bitmap.width));
    }
}

TEST(TextLayout, RasterHoldsAllTheInkAtTheScaleAsked) {
    const TextStyle style{.size = 80, .effects = {.outline = 0.1f, .shadow = 0.2f}};
    const auto [bitmap, area] = TextLayout("<#FF0000>Ẫj ปี๊ฎุ</color>", style, kRoomy).Rasterize(1.5f);
    EXPECT_NEAR(bitmap.width, area.Width() * 1.5f, 0.01f);
    EXPECT_THAT(bitmap.pixels, testing::Contains(0xFFFF0000));
    uint32_t rim = 0;
    for (int x = 0; x < bitmap.width; ++x) rim |= bitmap.At(x, 0) | bitmap.At(x, bitmap.height - 1);
    for (int y = 0; y < bitmap.height; ++y) rim |= bitmap.At(0, y) | bitmap.At(bitmap.width - 1, y);
    EXPECT_EQ(rim >> 24, 0u);

    EXPECT_LE(TextLayout(std::string(3000, 'm'), {}, kRoomy).Rasterize(2).bitmap.width, 4096);
}

TEST(TextLayout, AnyThreadLaysOutAndDrawsATextAsTheMainThreadDoes) {
    const TextStyle style{.size = 60,
                          .wrap = true,
                          .color = Color::White(),
                          .effects = {.outline = 0.08f},
                          .font = Font::Find("NotoSansJP")};
    const std::vector<std::string> texts{"<#FFCC00>Cấp</color> độ Уровень", "ระดับความยาก レベル 레벨 關卡",
                                         "ご利用規約とプライバシーポリシー"};
    const auto drawn = [&] {
        std::vector<TextLayout::Raster> rasters;
        for (const std::string& text : texts) rasters.push_back(TextLayout(text, style, {420, 400}).Rasterize(0.75f));
        return rasters;
    };
    const std::vector<TextLayout::Raster> here = drawn();
    // Several threads at once, each with text contexts of its own.
    std::vector<std::vector<TextLayout::Raster>> there(3);
    std::vector<std::thread> threads;
    for (auto& rasters : there) threads.emplace_back([&] { rasters = drawn(); });
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextLayout::RasterPlan plan = TextLayout(texts[i], style, {420, 400}).PlanRaster(0.75f);
        EXPECT_EQ(plan.area, here[i].area) << texts[i];
        EXPECT_EQ(glm::ivec2(plan.pixels.Size()), glm::ivec2(here[i].bitmap.width, here[i].bitmap.height));
        for (const auto& rasters : there) {
            EXPECT_EQ(rasters[i].area, here[i].area) << texts[i];
            EXPECT_TRUE(rasters[i].bitmap.pixels == here[i].bitmap.pixels) << texts[i];
        }
    }
}

TEST(TextLayout, FontsThatShareTheChineseFaceDrawTheirScriptsAsTheirOwnRegionalFacesWould) {
    // Every shipped text, and language names and Han characters whose forms differ from place to place.
    const struct {
        const char* font;
        Font own;
        const char* table;
        std::vector<std::string> more;
    } cases[] = {
        {"NotoSansTC",
         {"own", "Noto Sans,Noto Sans CJK TC,Noto Sans Thai", "zh-tw"},
         "zh-HK",
         {"繁體中文 說 骨 直 這"}},
        {"NotoSansKR", {"own", "Noto Sans,Noto Sans CJK KR,Noto Sans Thai", "ko"}, "ko", {"한국어 설정 언어"}},
    };
    const TextStyle style{.size = 60};
    for (const auto& [font, own, table, more] : cases) {
        std::vector<std::string> texts = ShippedTexts(table);
        texts.insert(texts.end(), more.begin(), more.end());
        for (const std::string& text : texts) {
            TextStyle shared = style;
            shared.font = Font::Find(font);
            TextStyle regional = style;
            regional.font = &own;
            EXPECT_EQ(TextLayout(text, shared, kRoomy).Rasterize(1).bitmap.pixels,
                      TextLayout(text, regional, kRoomy).Rasterize(1).bitmap.pixels)
                << font << ": " << text;
        }
    }
}

}  // namespace
}  // namespace vialto
