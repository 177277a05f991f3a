// The classes behind `IObjectArchive`. They only hold the typed value; the work is in `ObjectFile` and the encodings.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/record.hpp"
#include "framework/archive/archive_registry.hpp"
#include "framework/archive/object_archive.hpp"
#include "framework/archive/object_encodings.hpp"
#include "framework/archive/object_file.hpp"

namespace vialto::nimbra {

template <class Interface, class T = typename Interface::ValueType>
class BasicObjectArchive : public Interface, public ILoadable {
public:
    explicit BasicObjectArchive(ArchiveLocation location) : _file(std::move(location)) {}

    T* MemoryValue() final { return _memoryValue.get(); }
    void SetValue(T value) final { _memoryValue = std::make_shared<T>(std::move(value)); }
    std::optional<T> Value() const final { return _originValue ? std::optional(Clone(*_originValue)) : std::nullopt; }

    Task<> Save() final {
        RuntimeChecker::CheckNotDisposed(_isDisposed);
        _originValue = _memoryValue;
        co_await _file.Save(Snapshot(_originValue.get()));
    }

    void Clear() final {
        // The file first: a removal that throws leaves both values, as it leaves the file and what it owes.
        _file.Clear();
        _originValue = _memoryValue = Empty();
    }

    const Path& FilePath() const final { return _file.Location().file; }

    void Dispose() final {
        _isDisposed = true;
        ArchiveRegistry::ReleaseArchive(_file.Location());
    }

    void LoadingOnBackground() final {
        // Opened again while a write of its former self is still to land: the disk doesn't hold that value yet.
        if (const auto unwritten = _file.Unwritten()) {
            if (!unwritten->has_value()) return;  // A clear.
            if (const auto* value = std::any_cast<std::optional<T>>(&*unwritten)) {
                _loaded = *value;
                return;
            }
        }
        _file.Load([this](const Path& file) { return (_loaded = DeserializeObject(file)).has_value(); });
    }

    void PostLoading() final {
        if (_loaded) SetValue(*std::exchange(_loaded, std::nullopt));
        _originValue = _memoryValue;
    }

protected:
    /// Captures `value`, which may be null, so that it can be written, and read back, while the original changes.
    virtual ObjectFile::Snapshot Snapshot(const T* value) const = 0;
    virtual std::optional<T> DeserializeObject(const Path& file) const = 0;
    virtual T Clone(const T& value) const { return value; }

private:
    /// A number has no "none": it reads as zero.
    static std::shared_ptr<T> Empty() { return std::is_scalar_v<T> ? std::make_shared<T>() : nullptr; }

    ObjectFile _file;
    std::optional<T> _loaded;
    std::shared_ptr<T> _memoryValue = Empty();
    std::shared_ptr<T> _originValue;  ///< The committed value: the working object as of the last load or save.
    bool _isDisposed = false;
};

/// Any of the built-in encodings, which all go by way of `Json`.
template <class T, ArchiveKind Kind>
class EncodedArchive final : public BasicObjectArchive<IEncodedArchive<T, Kind>> {
public:
    using BasicObjectArchive<IEncodedArchive<T, Kind>>::BasicObjectArchive;

private:
    ObjectFile::Snapshot Snapshot(const T* value) const override {
        // The one copy, shared by the write and the recall.
        const auto json =
            std::make_shared<const std::optional<Json>>(value ? std::optional(ToJson(*value)) : std::nullopt);
        return {[json](const Path& file) {
                    static const Json none;
                    WriteEncoded(Kind, file, *json ? **json : none);
                },
                [json]() -> std::any { return *json ? std::optional(FromJson<T>(**json)) : std::optional<T>(); }};
    }

    std::optional<T> DeserializeObject(const Path& file) const override {
        std::optional<T> value;
        if (!ReadEncoded(Kind, file, [&](const Json& json) { return ToJson(value.emplace(FromJson<T>(json))); })) {
            throw ReportedDamage(file.filename().string());
        }
        return value;
    }

    T Clone(const T& value) const override { return FromJson<T>(ToJson(value)); }
};

template <class T>
class CustomObjectArchive final : public BasicObjectArchive<IObjectArchive<T>> {
public:
    CustomObjectArchive(ArchiveLocation location, std::shared_ptr<IObjectArchiveDelegate<T>> delegate)
        : BasicObjectArchive<IObjectArchive<T>>(std::move(location)), _delegate(std::move(delegate)) {}

private:
    ObjectFile::Snapshot Snapshot(const T* value) const override {
        const auto copy = std::make_shared<const std::optional<T>>(value ? std::optional(*value) : std::nullopt);
        return {[delegate = _delegate, copy](const Path& file) { delegate->ObjectSerialize(file, *copy); },
                [copy]() -> std::any { return *copy; }};
    }

    std::optional<T> DeserializeObject(const Path& file) const override { return _delegate->DeserializeObject(file); }

    std::shared_ptr<IObjectArchiveDelegate<T>> _delegate;
};

}  // namespace vialto::nimbra
