/*
 * Keeps track of which interface languages can be used, switches between them and turns language
 * codes into names. The list filled by the scan may first be narrowed by filterUnallowedLanguages;
 * preferedLanguage then picks from it, and setCurrentLanguage accepts a code only if it is still
 * listed. A switch replaces the translators, the registered resource file and the default locale,
 * and ends with languageChanged. The current code is the one piece of state here under a lock, as
 * other threads read it. The naming functions are static and work from constant tables, but their
 * translated results depend on the translators in force.
 */
#include "uxSrcMgr.h"

#include "uxProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QResource>
#include <QTranslator>

namespace {

// Where a compiled language file is placed in Qt's resource tree. Registering and unregistering
// must use the same root, or the old file stays registered; with a colon in front it becomes the
// folder that is searched for .qm files.
const char kLanguageRoot[] = "/language";
// The context under which language names are looked up. It must stay equal to the literal in the
// table's QT_TRANSLATE_NOOP entries: the translation tools collect the names under that literal,
// and a lookup under another context finds nothing and returns the English name.
const char kLanguageNameContext[] = "Framework_LanguageName_String";

// One code pair with its name. A language that has two three-letter codes takes two rows, as
// German does with "ger" and "deu", both under "de"; a two-letter search stops at the first of
// them, so both rows have to carry the same name.
struct LanguageRecord
{
    // Its first character also marks the end of the table: longLanguage stops at a row where this
    // text is empty, so new rows belong before that last one. The opening row holds two spaces,
    // not an empty text, and therefore does not stop the search.
    const char* two;
    // Compared when the code asked for is three bytes long.
    const char* three;
    // The English name in UTF-8, which is also the key for its translation. Changing the spelling
    // here detaches it from the translations made for the old spelling, and users then see the
    // English text.
    const char* name;
};

// ISO 639 languages: two-letter code, three-letter code(s), English name.
const LanguageRecord iifo_lang_tbl[] = {
    {"  ", "   ", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Not Specified")},
    {"aa", "aar", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Afar")},
    {"ab", "abk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Abkhaz")},
    {"ae", "ave", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Avestan")},
    {"af", "afr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Afrikaans")},
    {"ak", "aka", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Akan")},
    {"am", "amh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Amharic")},
    {"an", "arg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Aragonese")},
    {"ar", "ara", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Arabic")},
    {"as", "asm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Assamese")},
    {"av", "ava", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Avaric")},
    {"ay", "aym", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Aymara")},
    {"az", "aze", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Azerbaijani")},
    {"ba", "bak", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bashkir")},
    {"be", "bel", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Belarusian")},
    {"bg", "bul", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bulgarian")},
    {"bh", "bih", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bihari")},
    {"bi", "bis", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bislama")},
    {"bm", "bam", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bambara")},
    {"bn", "ben", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bengali")},
    {"bo", "tib", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tibetan Standard")},
    {"bo", "bod", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tibetan Standard")},
    {"br", "bre", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Breton")},
    {"bs", "bos", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Bosnian")},
    {"ca", "cat", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Catalan")},
    {"ce", "che", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chechen")},
    {"ch", "cha", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chamorro")},
    {"co", "cos", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Corsican")},
    {"cr", "cre", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Cree")},
    {"cs", "cze", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Czech")},
    {"cs", "ces", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Czech")},
    {"cu", "chu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Old Church Slavonic")},
    {"cv", "chv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chuvash")},
    {"cy", "wel", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Welsh")},
    {"cy", "cym", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Welsh")},
    {"da", "dan", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Danish")},
    {"de", "ger", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "German")},
    {"de", "deu", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "German")},
    {"dv", "div", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Divehi")},
    {"dz", "dzo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Dzongkha")},
    {"ee", "ewe", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ewe")},
    {"el", "gre", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Greek")},
    {"el", "ell", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Greek")},
    {"en", "eng", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "English")},
    {"eo", "epo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Esperanto")},
    {"es", "spa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Spanish")},
    {"et", "est", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Estonian")},
    {"eu", "baq", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Basque")},
    {"eu", "eus", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Basque")},
    {"fa", "per", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Persian")},
    {"fa", "fas", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Persian")},
    {"ff", "ful", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Fula")},
    {"fi", "fin", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Finnish")},
    {"fj", "fij", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Fijian")},
    {"fo", "fao", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Faroese")},
    {"fr", "fre", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "French")},
    {"fr", "fra", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "French")},
    {"fy", "fry", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Western Frisian")},
    {"ga", "gle", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Irish")},
    {"gd", "gla", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Scottish Gaelic")},
    {"gl", "glg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Galician")},
    {"gn", "grn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Guaraní")},
    {"gu", "guj", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Gujarati")},
    {"gv", "glv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Manx")},
    {"ha", "hau", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hausa")},
    {"he", "heb", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hebrew")},
    {"hi", "hin", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hindi")},
    {"ho", "hmo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hiri Motu")},
    {"hr", "hrv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Croatian")},
    {"ht", "hat", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Haitian")},
    {"hu", "hun", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Hungarian")},
    {"hy", "arm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Armenian")},
    {"hy", "hye", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Armenian")},
    {"hz", "her", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Herero")},
    {"ia", "ina", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Interlingua")},
    {"id", "ind", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Indonesian")},
    {"ie", "ile", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Interlingue")},
    {"ig", "ibo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Igbo")},
    {"ii", "iii", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nuosu")},
    {"ik", "ipk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Inupiaq")},
    {"io", "ido", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ido")},
    {"is", "ice", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Icelandic")},
    {"is", "isl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Icelandic")},
    {"it", "ita", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Italian")},
    {"iu", "iku", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Inuktitut")},
    {"ja", "jpn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Japanese")},
    {"jv", "jav", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Javanese")},
    {"ka", "geo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Georgian")},
    {"ka", "kat", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Georgian")},
    {"kg", "kon", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kongo")},
    {"ki", "kik", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kikuyu")},
    {"kj", "kua", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kwanyama")},
    {"kk", "kaz", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kazakh")},
    {"kl", "kal", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kalaallisut")},
    {"km", "khm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Khmer")},
    {"kn", "kan", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kannada")},
    {"ko", "kor", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Korean")},
    {"kr", "kau", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kanuri")},
    {"ks", "kas", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kashmiri")},
    {"ku", "kur", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kurdish")},
    {"kv", "kom", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Komi")},
    {"kw", "cor", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Cornish")},
    {"ky", "kir", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kirghiz")},
    {"la", "lat", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Latin")},
    {"lb", "ltz", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luxembourgish")},
    {"lg", "lug", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luganda")},
    {"li", "lim", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Limburgish")},
    {"ln", "lin", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lingala")},
    {"lo", "lao", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lao")},
    {"lt", "lit", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Lithuanian")},
    {"lu", "lub", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Luba-Katanga")},
    {"lv", "lav", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Latvian")},
    {"mg", "mlg", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malagasy")},
    {"mh", "mah", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Marshallese")},
    {"mi", "mao", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Māori")},
    {"mi", "mri", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Māori")},
    {"mk", "mac", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Macedonian")},
    {"mk", "mkd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Macedonian")},
    {"ml", "mal", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malayalam")},
    {"mn", "mon", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Mongolian")},
    {"mr", "mar", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Marathi")},
    {"ms", "may", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malay")},
    {"ms", "msa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Malay")},
    {"mt", "mlt", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Maltese")},
    {"my", "bur", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Burmese")},
    {"my", "mya", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Burmese")},
    {"na", "nau", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nauru")},
    {"nb", "nob", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian Bokma")},
    {"nd", "nde", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "North Ndebele")},
    {"ne", "nep", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Nepali")},
    {"ng", "ndo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ndonga")},
    {"nl", "dut", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Dutch")},
    {"nl", "nld", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Dutch")},
    {"nn", "nno", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian Nynor")},
    {"no", "nor", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Norwegian")},
    {"nr", "nbl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "South Ndebele")},
    {"nv", "nav", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Navajo")},
    {"ny", "nya", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chichewa")},
    {"oc", "oci", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Occitan")},
    {"oj", "oji", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ojibwa")},
    {"om", "orm", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Oromo")},
    {"or", "ori", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Oriya")},
    {"os", "oss", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ossetian")},
    {"pa", "pan", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Panjabi")},
    {"pi", "pli", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Pāli")},
    {"pl", "pol", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Polish")},
    {"ps", "pus", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Pashto")},
    {"pt", "por", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Portuguese")},
    {"qu", "que", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Quechua")},
    {"rm", "roh", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Romansh")},
    {"rn", "run", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kirundi")},
    {"ro", "rum", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Romanian")},
    {"ro", "ron", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Romanian")},
    {"ru", "rus", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Russian")},
    {"rw", "kin", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Kinyarwanda")},
    {"sa", "san", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sanskrit")},
    {"sc", "srd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sardinian")},
    {"sd", "snd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sindhi")},
    {"se", "sme", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Northern Sami")},
    {"sg", "sag", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sango")},
    {"si", "sin", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sinhala")},
    {"sk", "slo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Slovak")},
    {"sk", "slk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Slovak")},
    {"sl", "slv", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Slovene")},
    {"sm", "smo", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Samoan")},
    {"sn", "sna", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Shona")},
    {"so", "som", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Somali")},
    {"sq", "alb", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Albanian")},
    {"sq", "sqi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Albanian")},
    {"sr", "srp", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Serbian")},
    {"ss", "ssw", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swati")},
    {"st", "sot", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Southern Sotho")},
    {"su", "sun", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Sundanese")},
    {"sv", "swe", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swedish")},
    {"sw", "swa", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Swahili")},
    {"ta", "tam", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tamil")},
    {"te", "tel", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Telugu")},
    {"tg", "tgk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tajik")},
    {"th", "tha", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Thai")},
    {"ti", "tir", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tigrinya")},
    {"tk", "tuk", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Turkmen")},
    {"tl", "tgl", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tagalog")},
    {"tn", "tsn", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tswana")},
    {"to", "ton", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tonga")},
    {"tr", "tur", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Turkish")},
    {"ts", "tso", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tsonga")},
    {"tt", "tat", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tatar")},
    {"tw", "twi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Twi")},
    {"ty", "tah", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Tahitian")},
    {"ug", "uig", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Uighur")},
    {"uk", "ukr", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Ukrainian")},
    {"ur", "urd", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Urdu")},
    {"uz", "uzb", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Uzbek")},
    {"ve", "ven", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Venda")},
    {"vi", "vie", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Vietnamese")},
    {"vo", "vol", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Volapük")},
    {"wa", "wln", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Walloon")},
    {"wo", "wol", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Wolof")},
    {"xh", "xho", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Xhosa")},
    {"yi", "yid", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Yiddish")},
    {"yo", "yor", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Yoruba")},
    {"za", "zha", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Zhuang")},
    {"zh", "chi", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chinese")},
    {"zh", "zho", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Chinese")},
    {"zu", "zul", QT_TRANSLATE_NOOP("Framework_LanguageName_String", "Zulu")},
    {"", "", ""}};

// Pairs an interface language code with the name its own speakers use, so that users can find
// their language whatever language is in force. These names are not passed through translation.
struct NativeName
{
    // Written like the installed language names, with the region after an underscore where there
    // is one; the comparison is exact, so "zh_cn" does not find "zh_CN".
    const char* code;
    const char* name;
};

// The codes are distinct, so the order of the rows has no effect on the lookup. A language without
// a row still gets a name from nativeLanguageName, but the English one that QLocale supplies.
// "zh_HK" can be named here although languageCodeFor does not return it for any system.
const NativeName kNativeNames[] = {{"zh_CN", "简体中文"},
                                   {"zh_TW", "繁體中文"},
                                   {"zh_HK", "繁體中文(HK)"},
                                   {"en", "English"},
                                   {"de", "Deutsch"},
                                   {"el", "Ελληνικά"},
                                   {"fr", "Français"},
                                   {"it", "Italiano"},
                                   {"es", "Español"},
                                   {"pt", "Português"},
                                   {"ru", "русский язык"},
                                   {"ja", "日本語"},
                                   {"ko", "韓國語"},
                                   {"ar", "العربية"},
                                   {"bg", "български език"},
                                   {"ca", "Català"},
                                   {"cs", "česky"},
                                   {"da", "dansk"},
                                   {"fi", "suomi"},
                                   {"hu", "Magyar"},
                                   {"is", "Íslenska"},
                                   {"nl", "Nederlands"},
                                   {"no", "Norsk"},
                                   {"pl", "polski"},
                                   {"rm", "rumantsch grischun"},
                                   {"ro", "română"},
                                   {"hr", "hrvatski"},
                                   {"sk", "slovenčina"},
                                   {"sq", "Shqip"},
                                   {"sv", "svenska"},
                                   {"th", "ไทย"},
                                   {"tr", "Türkçe"},
                                   {"he", "עברית"},
                                   {"bo", "བོད་ཡིག"}};

// Maps a system language to the code used for the program's own language files. The country is not
// part of the row, so regional variants share a code: German of Austria and of Switzerland both
// give "de".
struct SystemLanguage
{
    QLocale::Language language;
    const char* code;
};

// Chinese is left out because its code depends on the country, which languageCodeFor settles
// before it searches here. English is left out because it is the result when no row matches.
// Norwegian Bokmål gives "no", the code that the native name table uses too.
const SystemLanguage kSystemLanguages[] = {
    {QLocale::Albanian, "sq"},        {QLocale::Arabic, "ar"},    {QLocale::Bulgarian, "bg"},
    {QLocale::Catalan, "ca"},         {QLocale::Croatian, "hr"},  {QLocale::Czech, "cs"},
    {QLocale::Danish, "da"},          {QLocale::Dutch, "nl"},     {QLocale::Finnish, "fi"},
    {QLocale::French, "fr"},          {QLocale::German, "de"},    {QLocale::Greek, "el"},
    {QLocale::Hebrew, "he"},          {QLocale::Hungarian, "hu"}, {QLocale::Icelandic, "is"},
    {QLocale::Italian, "it"},         {QLocale::Japanese, "ja"},  {QLocale::Korean, "ko"},
    {QLocale::NorwegianBokmal, "no"}, {QLocale::Polish, "pl"},    {QLocale::Portuguese, "pt"},
    {QLocale::Romanian, "ro"},        {QLocale::Russian, "ru"},   {QLocale::Slovak, "sk"},
    {QLocale::Spanish, "es"},         {QLocale::Swedish, "sv"},   {QLocale::Thai, "th"},
    {QLocale::Tibetan, "bo"},         {QLocale::Turkish, "tr"}};

// Must name the same folder that scan() reads; otherwise a language could be listed as installed
// and then not be found when it is chosen. The path is worked out on each call, so it follows the
// current resources path.
QString languageFolder()
{
    return uxSrcMgr::resourcesPath() + "/i18n";
}

} // namespace

QStringList uxSrcMgr::installLanguages() const
{
    // The list as it stands after filtering, which need not be what is on disk. It comes from the
    // single scan, so languages added to the folder later do not show up in it.
    return m_installedLanguages;
}

bool uxSrcMgr::isLanguageInstalled(const QString& code) const
{
    // The match is exact, including case and region: with "zh_CN" installed, neither "zh" nor
    // "zh_cn" counts as installed. setCurrentLanguage uses this as its first test, so it accepts
    // no other spelling.
    return m_installedLanguages.contains(code, Qt::CaseSensitive);
}

QString uxSrcMgr::preferedLanguage() const
{
    // An empty result means that there is no language to offer. setCurrentLanguage ignores an
    // empty code as not installed, so passing this on changes nothing.
    if (m_installedLanguages.isEmpty())
        return QString();
    // With a single language there is nothing to choose, and the product information is not
    // consulted.
    if (m_installedLanguages.size() == 1)
        return m_installedLanguages.first();
    const QString locale = uxProductInfo::instance()->localeType();
    // The product's language is taken only if it is installed. With "de" and "en" listed in that
    // order and a product set to "fr", the result is "de". For compiled files the scan does not
    // sort, so which language is first may differ between installations.
    return m_installedLanguages.contains(locale, Qt::CaseSensitive) ? locale : m_installedLanguages.first();
}

// Works from the locale alone and does not look at what is installed, so the result may be a code
// that setCurrentLanguage turns down.
QString uxSrcMgr::languageCodeFor(const QLocale& locale)
{
    // Chinese is decided by country before the table is searched: China gives "zh_CN" and any
    // other country, Singapore for example, gives "zh_TW".
    if (locale.language() == QLocale::Chinese)
        return locale.country() == QLocale::China ? "zh_CN" : "zh_TW";
    for (const SystemLanguage& s : kSystemLanguages) {
        if (s.language == locale.language())
            return s.code;
    }
    // Reached by English itself and by languages without a row, such as Vietnamese.
    return "en";
}

QLocale uxSrcMgr::formatsFor(const QString& code, const QLocale& system)
{
    // QLocale reads the code with its region, as in "zh_CN". A code that it does not recognise
    // becomes the C locale, which then comes back from the last line unchanged.
    const QLocale chosen(code);
    // Languages are compared without their countries so that the user's regional habits survive:
    // "de" on an Austrian system returns the Austrian locale, and "en" on a British one keeps
    // British dates.
    if (chosen.language() == system.language())
        return system;
    // On a German system "fr" gives French formats, while "en" gives the C locale rather than the
    // formats of one particular English-speaking country.
    return chosen.language() == QLocale::English ? QLocale::c() : chosen;
}

QString uxSrcMgr::localLanguage()
{
    // Asks for the system's locale, which QLocale::setDefault does not alter, so the answer stays
    // the same after setCurrentLanguage has changed the program's language.
    return languageCodeFor(QLocale::system());
}

QString uxSrcMgr::currentLanguage() const
{
    // The returned string is copied while the lock is held, so a worker thread cannot read it in
    // the middle of the assignment in setCurrentLanguage. The result is empty until a first
    // language has been set.
    QMutexLocker locker(&m_languageLock);
    return m_strCurrentLanguage;
}

// Narrows the list in place and leaves the language in force as it is. It therefore belongs before
// preferedLanguage and setCurrentLanguage, which both go by the narrowed list.
void uxSrcMgr::filterUnallowedLanguages()
{
    uxProductInfo* info = uxProductInfo::instance();
    if (!info->filterProductResources())
        return;
    const QStringList allowed = info->allowedLanguages();
    // An empty list of allowed languages means no restriction, not that everything is forbidden;
    // without this test the loop would remove all languages.
    if (allowed.isEmpty())
        return;
    // Runs from the end because removeAt moves the later entries down. With "de", "en", "fr" and
    // only "en" allowed, it removes index 2, keeps index 1 and removes index 0; counting upwards,
    // the entry after a removed one would be skipped. If no installed language is allowed, the
    // list ends up empty.
    for (int i = m_installedLanguages.size() - 1; i >= 0; --i) {
        if (!allowed.contains(m_installedLanguages.at(i), Qt::CaseSensitive))
            m_installedLanguages.removeAt(i);
    }
}

// Checks everything that can turn the request down before it changes anything, so a refused code
// leaves the old language working and emits no signal. Choosing the language already in force is
// not a special case: it is loaded again and announced again.
void uxSrcMgr::setCurrentLanguage(const QString& code)
{
    if (!isLanguageInstalled(code))
        return;

    const QString rcc = languageFolder() + "/" + code + ".rcc";
    // A compiled file takes precedence over a folder of the same name; the folder is used only
    // when the .rcc is absent.
    const bool compiled = QFileInfo::exists(rcc);
    const QString folderPath = languageFolder() + "/" + code;
    // A language that vanished since the scan leaves the current one in force.
    if (!compiled && !QFileInfo(folderPath).isDir())
        return;

    // The old translators go before their resource file is unregistered, because a translator
    // loaded from a resource may still read its data from there. They have no parent object, so
    // this list is what owns them.
    for (QTranslator* t : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    m_translators.clear();
    // Clears the language root before the next file is registered under it, so that files of the
    // previous language do not remain visible beside the new ones.
    for (const QString& file : qAsConst(m_languageResourceFiles))
        QResource::unregisterResource(file, kLanguageRoot);
    m_languageResourceFiles.clear();

    {
        // The lock covers the assignment alone. QMutex is not recursive by default, so holding it
        // to the end would block forever as soon as a slot of languageChanged called
        // currentLanguage() on this thread. The code is set before the new translators are
        // installed, so handlers of the events that installing causes already read the new
        // language.
        QMutexLocker locker(&m_languageLock);
        m_strCurrentLanguage = code;
    }

    QString folder = folderPath;
    if (compiled) {
        QResource::registerResource(rcc, kLanguageRoot);
        m_languageResourceFiles.append(rcc);
        // From here on, compiled and loose languages are handled alike: the folder is either
        // ":/language" or the directory on disk, and QDir lists both.
        folder = QString(":") + kLanguageRoot;
    }

    // Qt's own texts (the file chooser, stock buttons, edit menus) from Qt's
    // translations, when installed; ours come after and so win where both
    // translate a text.
    auto* qtTexts = new QTranslator;
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // The second name is tried only if the first does not load. QTranslator also shortens a name
    // at its underscores, so "qt_zh_CN" can be satisfied by a "qt_zh" file.
    if (qtTexts->load("qt_" + code, qtFolder) || qtTexts->load("qtbase_" + code, qtFolder)) {
        QCoreApplication::installTranslator(qtTexts);
        m_translators.append(qtTexts);
    } else {
        // A translator that loaded nothing is not in m_translators, so nobody else would free it.
        delete qtTexts;
    }
    // Sets the locale that a default-constructed QLocale uses, so sizes and dates follow the
    // language. It is done before the signal, so that slots which format values again get the new
    // formats.
    QLocale::setDefault(formatsFor(code, QLocale::system()));

    const QDir dir(folder);
    // Takes every file whose name ends in the full code: for "de" that includes "app_de.qm" but
    // not "app_de_AT.qm". The files are not sorted, so no rule should rest on which of two of them
    // wins for the same text.
    for (const QString& file : dir.entryList({"*_" + code + ".qm"}, QDir::Files, QDir::Unsorted)) {
        auto* translator = new QTranslator;
        translator->load(file, dir.absolutePath());
        QCoreApplication::installTranslator(translator);
        // Ownership passes to the list; the next switch or the destructor removes and deletes the
        // translator.
        m_translators.append(translator);
    }
    // Comes last, so that directly connected slots find the translators, the default locale and
    // currentLanguage() already changed.
    emit languageChanged(code);
}

QString uxSrcMgr::nativeLanguageName(const QString& code)
{
    for (const NativeName& n : kNativeNames) {
        if (code == QLatin1String(n.code))
            return QString::fromUtf8(n.name);
    }
    // For a code without a row the name is English, not native: "vi" gives "Vietnamese". The
    // region is lost as well, since only the language part is named.
    return QLocale::languageToString(QLocale(code).language());
}

QString uxSrcMgr::longLanguage(const QByteArray& code)
{
    const int length = code.size();
    // Other lengths cannot match either column, so a code such as "zh_CN" skips the search and is
    // returned as it is.
    if (length == 2 || length == 3) {
        for (const LanguageRecord* r = iifo_lang_tbl; r->two[0]; ++r) {
            // The length selects the column. "deu" is compared with the three-letter codes, passes
            // over the row with "ger" and matches the next one, giving "German" in the current
            // language; "de" already matches at the first of the two rows. The comparison is
            // exact, so "DE" is not found.
            if (code == (length == 2 ? r->two : r->three))
                return translateLanguage(QString::fromUtf8(r->name));
        }
    }
    // An unknown code is shown as it was given instead of as an empty text, so the user still sees
    // something that identifies the language.
    return QString::fromLatin1(code);
}

QString uxSrcMgr::translateLanguage(const QString& name)
{
    // The name has to be spelt exactly as in the table to be found. If no installed translator
    // knows it, Qt returns the source text, so the English name is the fallback. Texts fetched
    // before a language switch do not change by themselves and must be asked for again.
    return QCoreApplication::translate(kLanguageNameContext, name.toUtf8().constData());
}
