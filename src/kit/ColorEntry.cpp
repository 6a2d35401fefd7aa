/*
 * Builds the two colour tables used by the colour menus as lazily built static vectors. The
 * standard table holds 16 colours with English, Russian and Ukrainian names. The pattern table is
 * assembled in a fixed order: a 48-colour palette, four extra RGB colours, six system colour
 * references and 140 named web colours, 198 entries in all. Entry fills the names in the three
 * languages and falls back to the English text, and Spaced turns a camel-case web name into
 * separate words.
 */
#include "kit/ColorEntry.h"

#include <QColor>

namespace kdv {

namespace {

// A null ru or uk falls back to the English text, so a pattern entry given one name carries that
// name in all three languages.
ColorEntry Entry(ColorCode c, const char* en, const char* ru = nullptr, const char* uk = nullptr) {
  // The empty braces value-initialise the Names array, so every slot starts as an empty QString
  // before the three languages are filled.
  ColorEntry e{c, {}};
  e.Names[l_English] = QString::fromUtf8(en);
  e.Names[l_Russian] = QString::fromUtf8(ru ? ru : en);
  e.Names[l_Ukrainian] = QString::fromUtf8(uk ? uk : en);
  return e;
}

// "FloralWhite" to "Floral White".
QString Spaced(const char* camel) {
  QString out;
  for (const char* p = camel; *p; ++p) {
    // A space goes before every capital except the first character, so "LightGoldenrodYellow"
    // becomes "Light Goldenrod Yellow". QLatin1Char takes each byte as one character, which suits
    // these ASCII names.
    if (p != camel && *p >= 'A' && *p <= 'Z') out += ' ';
    out += QLatin1Char(*p);
  }
  return out;
}

}  // namespace

// The table is a function-local static, built once on the first call. The returned reference stays
// valid until the program ends.
const std::vector<ColorEntry>& XJStandardColorTable() {
  static const std::vector<ColorEntry> t = {
      Entry(XJRGB(0, 0, 0), "Black", "Чёрный", "Чорний"),
      Entry(XJRGB(128, 0, 0), "Maroon", "Тёмно-красный", "Темно-червоний"),
      Entry(XJRGB(0, 128, 0), "Green", "Зелёный", "Зелений"),
      Entry(XJRGB(128, 128, 0), "Olive", "Оливковый", "Оливковий"),
      Entry(XJRGB(0, 0, 128), "Navy", "Тёмно-синий", "Темно-синій"),
      Entry(XJRGB(128, 0, 128), "Purple", "Фиолетовый", "Фіолетовий"),
      Entry(XJRGB(0, 128, 128), "Teal", "Сине-зелёный", "Синьо-зелений"),
      Entry(XJRGB(128, 128, 128), "Gray", "Серый", "Сірий"),
      Entry(XJRGB(192, 192, 192), "Silver", "Серебристый", "Сріблястий"),
      Entry(XJRGB(255, 0, 0), "Red", "Красный", "Червоний"),
      Entry(XJRGB(0, 255, 0), "Lime", "Ярко-зелёный", "Яскраво-зелений"),
      Entry(XJRGB(255, 255, 0), "Yellow", "Жёлтый", "Жовтий"),
      Entry(XJRGB(0, 0, 255), "Blue", "Синий", "Синій"),
      Entry(XJRGB(255, 0, 255), "Fuchsia", "Розовый", "Рожевий"),
      Entry(XJRGB(0, 255, 255), "Aqua", "Голубой", "Блакитний"),
      Entry(XJRGB(255, 255, 255), "White", "Белый", "Білий"),
  };
  return t;
}

// An immediately invoked lambda fills the static in several steps, still only once. The push order
// fixes each colour's index: palette 0–47, extra colours 48–51, system colours 52–57, web colours
// 58–197.
const std::vector<ColorEntry>& XJPatternColorTable() {
  static const std::vector<ColorEntry> t = [] {
    std::vector<ColorEntry> v;
    struct Rgb {
      const char* name;
      int r, g, b;
    };
    // Palette names are given in English only, so Entry copies each one into the Russian and
    // Ukrainian slots.
    static const Rgb palette[48] = {
        {"Black", 0, 0, 0},           {"Brown", 153, 51, 0},          {"Olive Green", 51, 51, 0},
        {"Dark Green", 0, 51, 0},     {"Dark Teal", 0, 51, 102},      {"Dark Blue", 0, 0, 128},
        {"Indigo", 51, 51, 153},      {"Gray-80%", 51, 51, 51},       {"Dark Red", 128, 0, 0},
        {"Orange", 255, 102, 0},      {"Dark Yellow", 128, 128, 0},   {"Green", 0, 128, 0},
        {"Teal", 0, 128, 128},        {"Blue", 0, 0, 255},            {"Blue-Gray", 102, 102, 153},
        {"Gray-50%", 128, 128, 128},  {"Red", 255, 0, 0},             {"Light Orange", 255, 153, 0},
        {"Lime", 153, 204, 0},        {"Sea Green", 51, 153, 102},    {"Aqua", 51, 204, 204},
        {"Light Blue", 51, 102, 255}, {"Violet", 128, 0, 128},        {"Gray-40%", 150, 150, 150},
        {"Pink", 255, 0, 255},        {"Gold", 255, 204, 0},          {"Yellow", 255, 255, 0},
        {"Bright Green", 0, 255, 0},  {"Turquoise", 0, 255, 255},     {"Sky Blue", 0, 204, 255},
        {"Plum", 153, 51, 102},       {"Gray-25%", 192, 192, 192},    {"Rose", 255, 153, 204},
        {"Tan", 255, 204, 153},       {"Light Yellow", 255, 255, 153}, {"Light Green", 204, 255, 204},
        {"Light Turquoise", 204, 255, 255}, {"Pale Blue", 153, 204, 255}, {"Lavender", 204, 153, 255},
        {"White", 255, 255, 255},     {"Cornflower", 153, 153, 255},  {"Dark Purple", 102, 0, 102},
        {"Coral", 255, 128, 128},     {"Ocean Blue", 0, 102, 204},    {"Ice Blue", 204, 204, 255},
        {"Dark Brown", 102, 51, 0},   {"Gray-10%", 230, 230, 230},    {"Gray-5%", 242, 242, 242},
    };
    for (const Rgb& c : palette) v.push_back(Entry(XJRGB(c.r, c.g, c.b), c.name));
    // These four plain RGB colours follow the palette directly.
    v.push_back(Entry(XJRGB(255, 251, 240), "Cream"));
    v.push_back(Entry(XJRGB(192, 220, 192), "MoneyGreen"));
    v.push_back(Entry(XJRGB(166, 202, 240), "SkyBlue"));
    v.push_back(Entry(XJRGB(160, 160, 164), "MedGray"));
    // System colours stay references, so they follow the desktop.
    v.push_back(Entry(XJSystemColor(21), "3D dark shadow"));
    v.push_back(Entry(XJSystemColor(1), "Background"));
    v.push_back(Entry(XJSystemColor(13), "Highlight"));
    v.push_back(Entry(XJSystemColor(15), "Button face"));
    v.push_back(Entry(XJSystemColor(24), "Hint color"));
    v.push_back(Entry(XJSystemColor(16), "Button shadow"));
    // These names are looked up in Qt's named-colour list, not given as RGB. Several of them
    // repeat RGB values found elsewhere in the table; Aqua and Cyan, for example, both give
    // 0,255,255. An RGB lookup therefore lands on the earliest such entry.
    static const char* const web[140] = {
        "Snow", "FloralWhite", "GhostWhite", "WhiteSmoke", "Ivory", "MintCream", "Azure", "AliceBlue", "Honeydew",
        "Seashell", "Linen", "OldLace", "LavenderBlush", "Cornsilk", "LemonChiffon", "LightYellow", "Beige",
        "AntiqueWhite", "PapayaWhip", "BlanchedAlmond", "Bisque", "Moccasin", "NavajoWhite", "PeachPuff", "MistyRose",
        "Lavender", "LightGoldenrodYellow", "Wheat", "Gainsboro", "LightGray", "Silver", "DarkGray", "Gray", "DimGray",
        "LightSlateGray", "SlateGray", "DarkSlateGray", "LightCyan", "PaleTurquoise", "PowderBlue", "LightBlue",
        "LightSteelBlue", "LightSkyBlue", "SkyBlue", "DeepSkyBlue", "DodgerBlue", "CornflowerBlue", "SteelBlue",
        "RoyalBlue", "Blue", "MediumBlue", "DarkBlue", "Navy", "MidnightBlue", "CadetBlue", "MediumSlateBlue",
        "SlateBlue", "DarkSlateBlue", "Indigo", "BlueViolet", "DarkViolet", "DarkOrchid", "MediumOrchid",
        "MediumPurple", "Purple", "DarkMagenta", "Fuchsia", "Magenta", "Violet", "Orchid", "Plum", "Thistle", "Pink",
        "LightPink", "HotPink", "DeepPink", "MediumVioletRed", "PaleVioletRed", "Crimson", "Red", "FireBrick",
        "DarkRed", "Maroon", "Brown", "IndianRed", "LightCoral", "Salmon", "DarkSalmon", "LightSalmon", "Coral",
        "Tomato", "OrangeRed", "DarkOrange", "Orange", "Gold", "Yellow", "Khaki", "PaleGoldenrod", "DarkKhaki",
        "Goldenrod", "DarkGoldenrod", "Peru", "Chocolate", "SaddleBrown", "Sienna", "RosyBrown", "SandyBrown", "Tan",
        "BurlyWood", "GreenYellow", "Chartreuse", "LawnGreen", "Lime", "LimeGreen", "PaleGreen", "LightGreen",
        "MediumSpringGreen", "SpringGreen", "MediumSeaGreen", "SeaGreen", "ForestGreen", "Green", "DarkGreen",
        "YellowGreen", "OliveDrab", "Olive", "DarkOliveGreen", "DarkSeaGreen", "MediumAquamarine", "Aquamarine",
        "Turquoise", "MediumTurquoise", "DarkTurquoise", "LightSeaGreen", "Teal", "DarkCyan", "Aqua", "Cyan", "White",
        "Black"};
    for (const char* n : web) {
      // The name is lowercased before QColor::fromString parses it, and only its red, green and
      // blue parts are kept.
      const QColor c = QColor::fromString(QString::fromLatin1(n).toLower());
      // The label becomes "(Web) " plus the spaced name, for example "(Web) Floral White". The
      // temporary UTF-8 buffer lives until the end of this full expression, so the pointer stays
      // valid while Entry copies it.
      v.push_back(Entry(XJRGB(c.red(), c.green(), c.blue()), ("(Web) " + Spaced(n)).toUtf8().constData()));
    }
    return v;
  }();
  return t;
}

}  // namespace kdv
