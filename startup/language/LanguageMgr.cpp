/*
 * Keeps the game's texts, current language, font and font materials in class-wide state, while an
 * instance supplies the table and asset managers that Init needs. Init copies the table rows,
 * picks the start language and goes through ChangeLanguage, which loads the font first, then its
 * materials, then stores the choice, raises the change event and calls the completion. One font
 * load runs at a time: requests made meanwhile wait in s_Pending and FinishFontLoad runs them.
 * Each load carries a generation number, so an arrival from a load that was dropped or reset
 * changes nothing. Init has to come before any font load, because it obtains the loader.
 */
#include "startup/language/LanguageMgr.h"

#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsNotify.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "engine/graphics/FontAsset.h"
#include "engine/graphics/Material.h"
#include "engine/storage/StoredSettings.h"
#include "tables/TableManager.h"

#include <exception>

namespace
{

using LanguageType = LanguageMgr::LanguageType;
using MaterialType = LanguageMgr::MaterialType;
using MaterialList = std::vector<std::pair<MaterialType, std::string>>;

// The eight materials of a font folder ("CN/CN Atlas.mat", ...), in the order they load.
MaterialList MaterialsOf(const std::string& folder)
{
    const std::string base = folder + "/" + folder + " ";
    return {
        {MaterialType::Atlas, base + "Atlas.mat"},
        {MaterialType::AtlasBlueOutline, base + "Atlas Blue Outline.mat"},
        {MaterialType::AtlasRedOutline, base + "Atlas Red Outline.mat"},
        {MaterialType::AtlasYellowOutline, base + "Atlas Yellow Outline.mat"},
        {MaterialType::SDFOutline, base + "SDF Outline.mat"},
        {MaterialType::SDFBlackOutline, base + "SDF Black Outline.mat"},
        {MaterialType::SDFSOutline, base + "SDF S Outline.mat"},
        {MaterialType::SDFShadow, base + "SDF Shadow.mat"},
    };
}

// Relies on the language values being contiguous from CN (1) to KR (4). 0, which is DEFAULT and
// also the reader's starting value, is refused, and so is 5, so a bad stored number leaves the
// start language at its default.
bool IsLanguage(int value)
{
    return value >= static_cast<int>(LanguageType::CN) && value <= static_cast<int>(LanguageType::KR);
}

} // namespace

namespace
{

// What LocalizationExtensions reads through: the class-wide lookup.
class LanguageTextSource final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override
    {
        return LanguageMgr::GetLocalizedString(id);
    }
};

// One stateless object serves the whole process. Its fixed address also lets the destructor
// recognise whether the installed source is still this one.
const ILocalizedTextSource* SharedTextSource()
{
    static const LanguageTextSource source;
    return &source;
}

} // namespace

LanguageMgr::LanguageMgr()
{
    LocalizationExtensions::SetSource(SharedTextSource());
}

LanguageMgr::~LanguageMgr()
{
    // A source that someone else installed in the meantime is left in place.
    if (LocalizationExtensions::Source() == SharedTextSource()) LocalizationExtensions::SetSource(nullptr);
}

void LanguageMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(tableMgr);
    injector.Member(_assetMgr);
}

void LanguageMgr::Dispose() {}

std::string LanguageMgr::Name(LanguageType type)
{
    switch (type)
    {
    case LanguageType::CN:
        return "CN";
    case LanguageType::TW:
        return "TW";
    case LanguageType::EN:
        return "EN";
    case LanguageType::KR:
        return "KR";
    default:
        return "DEFAULT";
    }
}

std::string LanguageMgr::FontAddress(LanguageType type)
{
    switch (type)
    {
    case LanguageType::CN:
    // CN and EN share one address, so CheckReallyChangeFontAsset(CN, EN) is false and a switch
    // between them changes the text column without any loading.
    case LanguageType::EN: // English is written with the simplified Chinese font
        return "CN/CN.asset";
    case LanguageType::TW:
        return "TW/TW.asset";
    case LanguageType::KR:
        return "KR/KR.asset";
    default:
        // Differs from every real font address, so the first change away from DEFAULT loads a
        // font.
        return "Default";
    }
}

const MaterialList& LanguageMgr::MaterialAddresses(LanguageType type)
{
    // The lists are built once and live until the program ends, so callers may keep the returned
    // reference while they loop over it.
    static const MaterialList none;
    static const MaterialList cn = MaterialsOf("CN");
    static const MaterialList tw = MaterialsOf("TW");
    static const MaterialList kr = MaterialsOf("KR");
    switch (type)
    {
    case LanguageType::CN:
    case LanguageType::EN:
        return cn;
    case LanguageType::TW:
        return tw;
    case LanguageType::KR:
        return kr;
    default:
        return none;
    }
}

LanguageType LanguageMgr::current()
{
    return _current;
}

bool LanguageMgr::IsFontLoading()
{
    return s_FontLoading;
}

bool LanguageMgr::IsInitialized()
{
    return s_Initialize;
}

std::size_t LanguageMgr::RowCount()
{
    return _languagesTables.size();
}

void LanguageMgr::Reset()
{
    // Has to run before the loader pointer is cleared, since the uses are given back through it.
    // If the loader's object is already gone, the addresses are just forgotten.
    for (const std::string& address : s_Held)
        if (LumoFrameWork::IResLoader* live = Loader()) live->UnLoadAsset(address);
    s_Held.clear();
    loader = nullptr;
    s_LoaderObject.Reset();
    _fontAsset.reset();
    _materialTypeMappings.clear();
    _languagesTables.clear();
    _languages.clear();
    s_MissingLogged.clear();
    _current = LanguageType::DEFAULT;
    s_Initialize = false;
    s_StoredLanguageUnreadable = false;
    s_FontLoading = false;
    // The counter is raised, not set back to zero: a load still under way holds the old number,
    // and its late arrival must not match a load started after the reset.
    ++s_LoadGeneration;
    // Waiting requests are dropped without running, so their completions are not called.
    s_Pending.clear();
}

void LanguageMgr::Init(engine::Action<> onComplete)
{
    if (s_Initialize)
    {
        Tools::Notify(onComplete);
        return;
    }
    // Without them the texts stay empty; the start-up goes on.
    if (!Injection::HasRequiredServices("LanguageMgr", {{"TableManager", tableMgr}, {"AssetMgr", _assetMgr}}))
    {
        Tools::Notify(onComplete);
        return;
    }
    // Set before the table arrives, so a second Init during the load does not start another one;
    // it completes at once, possibly before the texts are in.
    s_Initialize = true;
    _fontAsset.reset();
    _materialTypeMappings.clear();
    loader = _assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle);
    // The handle follows the loader's life as an engine component. Loader() tests it before
    // handing out the raw pointer, which could otherwise outlive its object.
    s_LoaderObject = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(loader));

    // The success callback uses members of this instance, so it must check that the instance still
    // exists. The failure callback touches class-wide state only and needs no check.
    const engine::Handle<LanguageMgr> life = m_Lifetime.Watch(this);
    tableMgr->InitTableAsync<LanguagesTable>(
        [this, life, onComplete]
        {
            if (life) OnTableLoaded(onComplete);
        },
        [onComplete]
        {
            // Without the table every text is empty, but the game still starts.
            engine::Log::Error("LanguageMgr.Init: the language table could not be loaded; texts stay empty");
            SelectStartLanguage(onComplete);
        });
}

void LanguageMgr::OnTableLoaded(engine::Action<> onComplete)
{
    _languagesTables.clear();
    _languages.clear();
    if (const auto rows = tableMgr->GetTables<LanguagesTable>())
    {
        _languagesTables.reserve(rows->size());
        _languages.reserve(rows->size());
        for (const LanguagesTable* row : *rows)
        {
            // The size before push_back is the index this row is about to get. emplace keeps an
            // id's first entry: ids 10, 11, 10 give 10 -> 0 and 11 -> 1, while the third row is
            // stored, and counted by RowCount, but no lookup reaches it.
            _languages.emplace(row->Id, _languagesTables.size());
            _languagesTables.push_back(*row);
        }
    }
    else
        engine::Log::Error("LanguageMgr.Init: the language table has no rows to read; texts stay empty");
    SelectStartLanguage(onComplete);
}

void LanguageMgr::SelectStartLanguage(engine::Action<> onComplete)
{
    // The language panel stores a choice and quits, so that this start applies it.
    LanguageType start = GetDefaultLanguageType();
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    if (settings.IsOpen())
    {
        int stored = 0;
        if (settings.ReadInt(LanguageTypeKey, stored) == engine::StoredSettings::ReadStatus::Failed)
        {
            // The player's choice is there but could not be read: never store over it this run.
            s_StoredLanguageUnreadable = true;
            engine::Log::Error(
                "LanguageMgr: the stored language \"LanguageType\" could not be read; starting in " +
                Name(start) + " and storing no language this run");
        }
        else if (IsLanguage(stored))
            start = static_cast<LanguageType>(stored);
    }
    if (s_FontLoading)
    {
        // Queues the whole selection instead of just the change, so the setting is read again
        // later. A change to KR that was loading has stored KR by then, and the selection finds KR
        // current and simply completes.
        s_Pending.push_back([onComplete] { SelectStartLanguage(onComplete); });
        return;
    }
    if (start == _current)
    {
        // Already selected (a change ran before Init): nothing to load, but Init must finish.
        Tools::Notify(onComplete);
        return;
    }
    ChangeLanguage(start, onComplete);
}

bool LanguageMgr::CheckReallyChangeFontAsset(LanguageType languageType1, LanguageType languageType2)
{
    // Compares addresses, not languages: TW to KR needs a new font, CN to EN does not.
    return FontAddress(languageType1) != FontAddress(languageType2);
}

void LanguageMgr::ChangeLanguage(LanguageType type, engine::Action<> onComplete)
{
    if (type == LanguageType::DEFAULT) return;
    // Tested before the comparison with _current, which already names the language being loaded.
    // With KR loading and TW waiting, a new request for KR must queue behind TW; compared now, it
    // would be dropped and the game would end in TW.
    if (s_FontLoading)
    {
        // Two loads at once would mix their fonts and materials.
        s_Pending.push_back([type, onComplete] { ChangeLanguage(type, onComplete); });
        return;
    }
    // onComplete is not called here, which is why SelectStartLanguage handles an already selected
    // language itself.
    if (type == _current) return;

    if (CheckReallyChangeFontAsset(_current, type))
    {
        // The order matters: UnloadFontAsset works out what to release from the old _current, and
        // LoadFontAsset reads the new one.
        if (_current != LanguageType::DEFAULT) UnloadFontAsset();
        _current = type;
        LoadFontAsset([type, onComplete] { Complete(type, onComplete); });
        return;
    }
    _current = type;
    Complete(type, onComplete);
}

bool LanguageMgr::StoreLanguage(LanguageType type)
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    // Complete calls this after every change, the start language included, so without this test
    // the default would overwrite a choice that merely failed to read.
    if (s_StoredLanguageUnreadable)
    {
        engine::Log::Error(
            "LanguageMgr: the language " + Name(type) +
            " is not stored under \"LanguageType\": what is stored there could not be read this run");
        return false;
    }
    if (!settings.IsOpen() || !settings.SetInt(LanguageTypeKey, static_cast<int>(type)))
    {
        engine::Log::Error("LanguageMgr: the language " + Name(type) +
                           " could not be stored under \"LanguageType\"");
        return false;
    }
    return true;
}

void LanguageMgr::Complete(LanguageType type, const engine::Action<>& onComplete)
{
    // The result is ignored on purpose of flow: a failed store is logged there, and the language
    // change still stands for this run.
    StoreLanguage(type);
    // A throwing handler must not keep onComplete from running, since Init's caller may be waiting
    // for it.
    try
    {
        LumoFrameWork::EventManager::LanguageChangeEvent.BroadCastEvent();
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(std::string("LanguageMgr: a language-change handler failed: ") + error.what());
    }
    Tools::Notify(onComplete);
}

LumoFrameWork::IResLoader* LanguageMgr::Loader()
{
    if (loader != nullptr && !s_LoaderObject.IsAlive()) loader = nullptr;
    return loader;
}

void LanguageMgr::Hold(const std::string& address)
{
    s_Held.insert(address);
}

bool LanguageMgr::Release(const std::string& address)
{
    // An address that is not held is skipped, so a failed load, whose address was erased earlier,
    // is not given back to the loader.
    if (s_Held.erase(address) == 0) return false;
    if (LumoFrameWork::IResLoader* live = Loader()) live->UnLoadAsset(address);
    return true;
}

void LanguageMgr::LoadFontAsset(engine::Action<> onComplete)
{
    const LanguageType type = _current;
    // Makes this the load in progress; callbacks carrying an older number return without effect.
    const std::uint64_t generation = ++s_LoadGeneration;
    // Stays true through both the font and the material stage, until FinishFontLoad clears it.
    s_FontLoading = true;
    LumoFrameWork::IResLoader* live = Loader();
    if (live == nullptr)
    {
        engine::Log::Error(
            "LanguageMgr.LoadFontAsset: no loader (Init has not run, or it is gone); the font of " +
            Name(type) + " is not loaded");
        // The completion still runs, so the language switches even though no font could be loaded.
        FinishFontLoad(generation, onComplete);
        return;
    }
    const std::string address = FontAddress(type);
    // Recorded before the request, so that a failure callback finds the address to erase even if
    // it comes during the call.
    Hold(address);
    live->LoadAsync<engine::FontAsset>(
        address,
        [type, generation, onComplete](std::shared_ptr<engine::FontAsset> font)
        {
            if (generation != s_LoadGeneration) return;
            _fontAsset = std::move(font);
            RequestMaterials(type, generation, onComplete);
        },
        false,
        [type, address, generation, onComplete]
        {
            if (generation != s_LoadGeneration) return;
            // The loader keeps nothing of a failed load, so there is no use to give back.
            s_Held.erase(address);
            engine::Log::Error("LanguageMgr: the font '" + address + "' of " + Name(type) +
                               " failed to load; texts keep the default font");
            _fontAsset.reset();
            // A missing font does not end the load; the materials are still requested and the
            // completion follows them.
            RequestMaterials(type, generation, onComplete);
        });
}

void LanguageMgr::RequestMaterials(LanguageType type, std::uint64_t generation, engine::Action<> onComplete)
{
    const MaterialList& materials = MaterialAddresses(type);
    if (materials.empty())
    {
        FinishFontLoad(generation, onComplete);
        return;
    }
    LumoFrameWork::IResLoader* live = Loader();
    if (live == nullptr)
    {
        engine::Log::Error("LanguageMgr: the loader is gone; the materials of " + Name(type) +
                           " are not loaded");
        FinishFontLoad(generation, onComplete);
        return;
    }
    // Shared by all the callbacks and set to the full count before the first request. Loads that
    // finish at once therefore cannot bring it to zero while others are still to be asked for.
    auto remaining = std::make_shared<std::size_t>(materials.size());
    for (const auto& [materialType, address] : materials)
    {
        Hold(address);
        const MaterialType kind = materialType;
        const std::string where = address;
        live->LoadAsync<engine::Material>(
            address,
            [kind, generation, remaining, onComplete](std::shared_ptr<engine::Material> material)
            {
                if (generation != s_LoadGeneration) return;
                // A null material is left out of the map but still counted below, otherwise the
                // load would never finish.
                if (material) _materialTypeMappings[kind] = std::move(material);
                if (--*remaining == 0) FinishFontLoad(generation, onComplete);
            },
            false,
            [type, where, generation, remaining, onComplete]
            {
                if (generation != s_LoadGeneration) return;
                s_Held.erase(where);
                engine::Log::Error("LanguageMgr: the font material '" + where + "' of " + Name(type) +
                                   " failed to load");
                if (--*remaining == 0) FinishFontLoad(generation, onComplete);
            });
    }
}

void LanguageMgr::FinishFontLoad(std::uint64_t generation, const engine::Action<>& onComplete)
{
    if (generation != s_LoadGeneration) return;
    // Cleared before the completion runs, so a ChangeLanguage made from it starts directly instead
    // of queueing.
    s_FontLoading = false;
    Tools::Notify(onComplete);
    // Changes asked while the font loaded, in the order they were asked.
    while (!s_FontLoading && !s_Pending.empty())
    {
        // Taken out of the queue before it runs, because it may add entries or start a load. With
        // EN and KR waiting after TW, EN starts a load and the loop stops; the end of that load
        // runs KR.
        const engine::Action<> next = std::move(s_Pending.front());
        s_Pending.erase(s_Pending.begin());
        Tools::Notify(next);
    }
}

void LanguageMgr::UnloadFontAsset()
{
    // ChangeLanguage queues while a font loads, so this case comes from a direct call. The new
    // generation makes the dropped load's callbacks return early.
    if (s_FontLoading)
    {
        engine::Log::Error("LanguageMgr.UnloadFontAsset: the font of " + Name(_current) +
                           " is still loading; that load is dropped and its completion will not come");
        s_FontLoading = false;
        ++s_LoadGeneration;
    }
    for (const auto& [materialType, address] : MaterialAddresses(_current))
        Release(address);
    _materialTypeMappings.clear();
    Release(FontAddress(_current));
    _fontAsset.reset();
}

std::shared_ptr<engine::FontAsset> LanguageMgr::GetFontAsset()
{
    return _fontAsset;
}

std::shared_ptr<engine::Material> LanguageMgr::GetFontMaterial(MaterialType fontType)
{
    // find is used because operator[] would add an empty entry for a material that is not loaded.
    const auto it = _materialTypeMappings.find(fontType);
    return it == _materialTypeMappings.end() ? nullptr : it->second;
}

std::string LanguageMgr::GetLocalizedString(std::int32_t id)
{
    const auto it = _languages.find(id);
    if (it == _languages.end())
    {
        // Only once the table is in (before it every text is empty); 0 names no text.
        if (!_languages.empty() && id != 0 && s_MissingLogged.insert(id).second)
            engine::Log::Error("LanguageMgr.GetLocalizedString: the language table has no text " +
                               std::to_string(id) + "; it shows empty");
        return {};
    }
    // The index is valid because rows and index map are filled together and cleared together.
    const LanguagesTable& row = _languagesTables[it->second];
    switch (_current)
    {
    case LanguageType::CN:
        return row.CN;
    case LanguageType::TW:
        return row.TW;
    case LanguageType::EN:
        return row.EN;
    case LanguageType::KR:
        return row.KR;
    // Until a language is selected, even an existing row gives an empty text.
    default:
        return {};
    }
}
