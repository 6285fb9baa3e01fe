/*
 * Asks fontconfig for a font file in up to two passes: first the game's own family, then whichever
 * font it ranks best for zh-cn. MatchFile checks each answer itself, and an empty string stands
 * for failure.
 */
#include "engine/gfx/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace fm {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// The best match for a pattern, if it covers Simplified Chinese (fontconfig always matches something).
std::string MatchFile(const char* pattern, bool familyMustMatch) {
    Pattern query(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
    if (!query) return {};
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, query.get(), &result), FcPatternDestroy);
    if (!match) return {};
    FcChar8* family = nullptr;
    // A missing family still yields some other font, so the first family name of the match is
    // compared exactly.
    if (familyMustMatch && (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
                            std::string(reinterpret_cast<char*>(family)) != kGameFontFamily))
        return {};
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &langs) != FcResultMatch ||
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang)
        return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    // The string belongs to match, so it is copied into the result before match is destroyed.
    return reinterpret_cast<char*>(file);
}

}  // namespace

std::string FindGameFont() {
    if (!FcInit()) return {};
    std::string file = MatchFile((std::string(kGameFontFamily) + ":lang=zh-cn").c_str(), true);
    if (file.empty()) file = MatchFile(":lang=zh-cn", false);
    return file;
}

}  // namespace fm
