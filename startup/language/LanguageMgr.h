#pragma once

#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "tables/rows/LanguagesTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
class FontAsset;
class Material;
} // namespace engine

namespace LumoFrameWork
{
class AssetMgr;
class IResLoader;
} // namespace LumoFrameWork

class TableManager;

// Every text of the game in the current language, and the font and font materials that go with
// it. The texts come from the language table, one row per text id; a change of language swaps
// the font and its eight materials when the new language needs another font, stores the choice
// under "LanguageType" and raises the language-change event. A stored language that cannot be
// read (the store fails, not "nothing stored") is not stored over until Reset.
//
// The lookups are class-wide, so they work without the instance; the instance is the source
// LocalizationExtensions reads through while it exists.
class LanguageMgr : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    enum class LanguageType
    {
        DEFAULT = 0,
        CN = 1, // simplified Chinese
        TW = 2, // traditional Chinese
        EN = 3,
        KR = 4
    };

    // Font materials.
    enum class MaterialType
    {
        Atlas = 0,
        AtlasBlueOutline = 1,
        AtlasRedOutline = 2,
        AtlasYellowOutline = 3,
        SDFOutline = 4,
        SDFBlackOutline = 5,
        SDFSOutline = 6,
        SDFShadow = 7
    };

    // The stored setting of the chosen language (an int of LanguageType).
    static constexpr std::string_view LanguageTypeKey = "LanguageType";

    // Installs the language source of LocalizationExtensions.
    LanguageMgr();
    // Removes it again when it is still the installed one.
    ~LanguageMgr() override;
    LanguageMgr(const LanguageMgr&) = delete;
    LanguageMgr& operator=(const LanguageMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the language table and selects the start language: the stored choice when it is a
    // language, else the default one. onComplete once its font and materials are settled; also
    // when the table cannot be loaded (logged; texts are then empty). A second Init completes at
    // once.
    void Init(engine::Action<> onComplete);
    // Does nothing.
    void Dispose() override;

    // Switches the language. DEFAULT or the current language: nothing at all. Asked while a
    // font is still loading, the change waits for that load and then runs.
    static void ChangeLanguage(LanguageType type, engine::Action<> onComplete);
    static LanguageType current();
    // Stores the choice under "LanguageType" (committed when it returns); false (logged) when
    // the store is closed or failed, or what is stored could not be read this run.
    static bool StoreLanguage(LanguageType type);
    static LanguageType GetDefaultLanguageType() { return LanguageType::TW; }
    // The text of the id in the current language; empty without a row (or before the table).
    static std::string GetLocalizedString(std::int32_t id);
    // The current font, or nullptr.
    static std::shared_ptr<engine::FontAsset> GetFontAsset();
    // The loaded material of that type, or nullptr.
    static std::shared_ptr<engine::Material> GetFontMaterial(MaterialType fontType);
    static bool CheckReallyChangeFontAsset(LanguageType languageType1, LanguageType languageType2);
    // Loads the current language's font, then its materials; onComplete once all are settled
    // (a failed one is logged and left out).
    static void LoadFontAsset(engine::Action<> onComplete);
    // Gives back the current language's font and materials.
    static void UnloadFontAsset();

    // The font address and the material addresses of a language (DEFAULT has no materials).
    static std::string FontAddress(LanguageType type);
    static const std::vector<std::pair<MaterialType, std::string>>& MaterialAddresses(LanguageType type);
    static bool IsFontLoading();
    static bool IsInitialized();
    static std::size_t RowCount();
    // Forgets the class-wide state (texts, font, language), for a new run in the same process.
    static void Reset();

    TableManager* tableMgr = nullptr;
    LumoFrameWork::AssetMgr* _assetMgr = nullptr;

private:
    void OnTableLoaded(engine::Action<> onComplete);
    static void SelectStartLanguage(engine::Action<> onComplete);
    static void Complete(LanguageType type, const engine::Action<>& onComplete);
    static void RequestMaterials(LanguageType type, std::uint64_t generation, engine::Action<> onComplete);
    static void FinishFontLoad(std::uint64_t generation, const engine::Action<>& onComplete);
    static void Hold(const std::string& address);
    static bool Release(const std::string& address);
    static std::string Name(LanguageType type);
    // The loader while its object lives (a runtime reset or the world's end destroys it).
    static LumoFrameWork::IResLoader* Loader();

    // Tells the table's arrival whether the manager still exists.
    engine::LifetimeGuard m_Lifetime;

    // Class-wide state.
    static inline LumoFrameWork::IResLoader* loader = nullptr;
    static inline engine::Handle<engine::Component> s_LoaderObject;
    static inline std::shared_ptr<engine::FontAsset> _fontAsset;
    static inline std::map<MaterialType, std::shared_ptr<engine::Material>> _materialTypeMappings;
    // Copies of the language table's rows, so the texts stay valid whatever happens to the
    // table manager.
    static inline std::vector<LanguagesTable> _languagesTables;
    // Row index by Id (the first row of an id wins).
    static inline std::unordered_map<std::int32_t, std::size_t> _languages;
    // Text ids asked for that the language table lacks, each logged once.
    static inline std::set<std::int32_t> s_MissingLogged;
    static inline LanguageType _current = LanguageType::DEFAULT;
    static inline bool s_Initialize = false;
    // The stored language could not be read at start: nothing is stored over it until Reset.
    static inline bool s_StoredLanguageUnreadable = false;
    // The addresses this manager holds a use of, so it gives back exactly what it took.
    static inline std::set<std::string> s_Held;
    // The font load in progress (its generation; arrivals of another are ignored).
    static inline bool s_FontLoading = false;
    static inline std::uint64_t s_LoadGeneration = 0;
    // What was asked while the font loaded, run in order once it is in.
    static inline std::vector<engine::Action<>> s_Pending;
};
