#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Action.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace LumoFrameWork
{

// The asset class a request asks for, type-erased for the loaders.
struct AssetKind
{
    std::type_index type;
    bool (*accepts)(const engine::Asset& asset);

    template <class T> static AssetKind Of()
    {
        return AssetKind{typeid(T), [](const engine::Asset& asset)
                         { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
};

// Loads content by address for the game: every template, skeleton, atlas, clip, font, material
// and table file goes through the loader AssetMgr::GetLoader hands out.
//
// T is the asset class asked for (engine::TextAsset, engine::AudioClip, ...). A loaded asset of
// another class is logged and handed to that request as nullptr, never cast blindly; the use it
// counted is given back.
class IResLoader
{
public:
    template <class T> using Completion = engine::Action<std::shared_ptr<T>>;
    using AnyCompletion = engine::Action<std::shared_ptr<engine::Asset>>;

    virtual ~IResLoader() = default;

    // The blocking load: the asset now, or nullptr (logged).
    template <class T> std::shared_ptr<T> Load(std::string_view address)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(address, AssetKind::Of<T>()));
    }

    // The asynchronous load. onComplete gets the asset (on a later frame, or at once when the
    // address is already in); autoUnload gives one use back right after the callbacks; onFailed
    // is told when the content system could not load the address.
    template <class T>
    void LoadAsync(std::string_view address, Completion<T> onComplete, bool autoUnload = false,
                   engine::Action<> onFailed = {})
    {
        AnyCompletion erased;
        if (onComplete)
            erased = AnyCompletion([onComplete](std::shared_ptr<engine::Asset> asset)
                                   { onComplete(std::dynamic_pointer_cast<T>(std::move(asset))); });
        LoadAssetAsync(address, AssetKind::Of<T>(), std::move(erased), autoUnload, std::move(onFailed));
    }

    // Gives one use of the address back.
    virtual void UnLoadAsset(const std::string& address) = 0;

protected:
    // The type-erased operations behind Load and LoadAsync. The asset handed on has been
    // checked against `kind` (nullptr when it is of another class).
    virtual std::shared_ptr<engine::Asset> LoadAsset(std::string_view address, const AssetKind& kind) = 0;
    virtual void LoadAssetAsync(std::string_view address, const AssetKind& kind, AnyCompletion onComplete,
                                bool autoUnload, engine::Action<> onFailed) = 0;
};

} // namespace LumoFrameWork
