#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"
#include "framework/archive/archive.hpp"

namespace vialto::nimbra {

/// One value in a file of its own, which only `Save` and `Clear` touch. Main thread only.
template <class T>
class IObjectArchive : public IArchive {
public:
    using ValueType = T;

    /// The working value, to be changed in place; null while there is none. Valid until `SetValue` or `Clear`.
    virtual T* MemoryValue() = 0;

    /// Replaces the working value. Nothing is committed or written.
    virtual void SetValue(T value) = 0;

    /// A deep copy of the committed value: the object that was last loaded or saved, as it is now.
    virtual std::optional<T> Value() const = 0;

    /// Commits the working value and writes a snapshot of it in the background. A failed write is logged and fails the
    /// task with a `ReportedError` (`Settled` goes on from it); a disposed archive fails it with another error.
    virtual Task<> Save() = 0;

    /// Forgets both values and removes the file. Throws `FileError` if the file can't be removed now, keeping both.
    virtual void Clear() = 0;
};

/// An object archive in one of the built-in encodings.
template <class T, ArchiveKind Kind>
class IEncodedArchive : public IObjectArchive<T> {};

// `T` is anything that "base/record.hpp" can turn into JSON.
template <class T>
using IJsonArchive = IEncodedArchive<T, ArchiveKind::Json>;
template <class T>
using IXmlArchive = IEncodedArchive<T, ArchiveKind::Xml>;
template <class T>
using IDataContractArchive = IEncodedArchive<T, ArchiveKind::DataContract>;
template <class T>
using IDataContractJsonArchive = IEncodedArchive<T, ArchiveKind::DataContractJson>;
template <class T>
using IBinaryArchive = IEncodedArchive<T, ArchiveKind::Binary>;

/// Plain text. An empty file is the empty text, which is a value.
using IFileArchive = IEncodedArchive<std::string, ArchiveKind::File>;

/// An encoding of one's own, for `Archives::RegisterObjectArchiveCreator`. It is called on another thread and may
/// throw.
template <class T>
class IObjectArchiveDelegate {
public:
    virtual ~IObjectArchiveDelegate() = default;

    /// `filePath` is a draft, which takes the file's place afterwards.
    virtual void ObjectSerialize(const Path& filePath, const std::optional<T>& data) = 0;
    virtual std::optional<T> DeserializeObject(const Path& filePath) = 0;
};

}  // namespace vialto::nimbra
