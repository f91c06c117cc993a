/*
 * Turns the GameData record into a .NET binary record stream and back. Reading takes two passes:
 * the first parses the records into a table of objects by id, checking each length and count as it
 * goes, and the second follows references from the root to build the result. Writing emits one
 * fixed layout with preset ids, in which the list comes after the record that refers to it. A
 * failed read returns nothing and puts the reason and byte position in the error text.
 */
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include "services/GameData.h"

// The record stream of the .NET binary serializer, for the one record we keep.
// Numbers are little-endian; texts carry their byte length in 7-bit groups.
namespace gamedata {
namespace {

// These numbers are the record type bytes in the stream itself, so they must not be renumbered.
enum Record : std::uint8_t {
    kHeader = 0,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySingleString = 17,
};
// Like the record types, these values stand in the file: one BinaryType byte per member, followed
// by a Primitive byte when the member is primitive.
enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kStringArray = 6 };
enum Primitive : std::uint8_t { kBoolean = 1, kInt32 = 8 };

constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Stops before the assembly name, so a list is recognised whichever version of the core library
// wrote it. Writing uses the full name below.
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[System.String,";
constexpr const char* kListName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Comes to 12288 with lists of at most 4096 entries. It caps the object table for the whole
// stream, where the list limit covers a single array.
constexpr int kMaxObjects = 3 * kMaxListEntries;

// Whether `s` is well-formed UTF-8 (what the serializer writes for any .NET string).
bool wellFormedUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of bytes that follow, and -1 marks a byte that cannot
        // start a character. For 0xc3 0xa9, extra is 1, the mask 0x1f leaves 3, and (3 << 6) |
        // 0x29 gives 0xe9.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return false;
        std::uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point are no characters.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // For example, 0xc0 0x80 decodes to 0, below the 0x80 that a two-byte form must reach, so
        // it is refused.
        if (cp < kLeast[extra] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += extra + 1;
    }
    return true;
}
// Bounds the recursion between record() and valueRecord(), so a stream of objects within objects
// cannot exhaust the call stack.
constexpr int kMaxNesting = 4;

// A member or array entry as it stands in the stream, before references are followed.
struct Value {
    enum Kind { Null, Reference, Boolean, Integer, Text } kind = Null;
    std::int32_t number = 0;  // reference id, boolean or integer
    std::string text;
};

// A parsed object in the id table. `kind` tells which of the other fields is filled, and target()
// checks it before handing the object out.
struct Object {
    enum Kind { Record, List, StringArray, String } kind = String;
    std::map<std::string, Value> members;  // Record and List
    std::vector<Value> items;              // StringArray
    std::string text;                      // String
};

// Parses first and resolves afterwards, because a reference may name an object that comes later in
// the stream. An instance serves one read, since the position, the reason and the object table are
// never reset.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::optional<GameData> read(std::string& error) {
        if (in_.size() > kMaxFileBytes) return fail(error, "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        std::uint8_t type = 0;
        std::int32_t root = 0, headerId = 0, major = 0, minor = 0;
        // The order of these reads is the header's layout, and the short-circuit stops at the
        // first one that fails. The header id is read only to step over it.
        if (!byte(type) || type != kHeader || !i32(root) || !i32(headerId) || !i32(major) || !i32(minor))
            return fail(error, "does not start with a serialization header");
        if (major != 1 || minor != 0) return fail(error, "has format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            if (!byte(type)) return fail(error, "ends before its end record");
            if (type == kMessageEnd) break;
            // Top-level records pass no `into`: an object goes into the table, while a bare null
            // or reference is refused.
            if (!record(type, 0)) return fail(error, why_);
        }
        // The end record has to be the last byte, so a valid stream with something appended is not
        // accepted.
        if (at_ != in_.size()) return fail(error, "has bytes after its end record");
        return resolve(root, error);
    }

private:
    std::optional<GameData> fail(std::string& error, const std::string& why) {
        error = why + " (at byte " + std::to_string(at_) + ")";
        return std::nullopt;
    }
    // Keeps the first reason only. Callers add a broader one as the failure unwinds, so a text
    // that runs past the end inside a class record still reports the text rather than "a broken
    // class record".
    bool bad(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }

    bool byte(std::uint8_t& out) {
        if (at_ >= in_.size()) return false;
        out = static_cast<std::uint8_t>(in_[at_++]);
        return true;
    }
    bool i32(std::int32_t& out) {
        // at_ never passes the end, so this subtraction cannot wrap around, whereas at_ + 4 would
        // need its own care.
        if (in_.size() - at_ < 4) return false;
        std::uint32_t v = 0;
        // Built byte by byte, so the result does not depend on the machine's byte order: 01 02 00
        // 00 gives 1 + 2 * 256 = 513.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(in_[at_ + i])) << (8 * i);
        at_ += 4;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    bool text(std::string& out) {
        std::uint32_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says that another
        // follows: 0xac 0x02 is 44 + 2 * 128 = 300. A sixth byte would need shift 35, so it is
        // refused.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = 0;
            if (shift > 28 || !byte(b)) return bad("has a text whose length is cut off");
            length |= std::uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // The limit and the remaining bytes are both checked before anything is copied, so a huge
        // length costs no memory.
        if (length > kMaxTextBytes) return bad("has a text longer than " + std::to_string(kMaxTextBytes) + " bytes");
        if (in_.size() - at_ < length) return bad("has a text that runs past the end");
        if (!wellFormedUtf8(in_.substr(at_, length))) return bad("has a text that is not UTF-8");
        out.assign(in_.substr(at_, length));
        at_ += length;
        return true;
    }
    // Checks the id but does not store it; the caller adds the object once its contents have been
    // read.
    bool objectId(std::int32_t& id) {
        if (!i32(id) || id <= 0) return bad("has an object without a valid id");
        if (objects_.count(id)) return bad("has two objects with id " + std::to_string(id));
        if (objects_.size() >= kMaxObjects) return bad("has too many objects");
        return true;
    }

    // One record at the top level or in a member's place. `into` receives the value
    // when the record stands for one (a member or an array entry).
    bool record(std::uint8_t type, int depth, Value* into = nullptr) {
        if (depth > kMaxNesting) return bad("nests objects too deeply");
        switch (type) {
            case kLibrary: {
                std::int32_t id = 0;
                std::string name;  // any library: the record is the game's whatever its assembly is called
                if (!i32(id) || !text(name)) return bad("has a broken library record");
                // A library record is no value in itself, so in a member's place the value is the
                // record after it. Going through valueRecord adds a level of depth, which also
                // bounds a chain of library records.
                return into ? valueRecord(depth, *into) : true;
            }
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes:
                return classRecord(type, depth, into);
            case kArraySingleString:
                return stringArray(depth, into);
            case kObjectString: {
                std::int32_t id = 0;
                Object s;
                if (!objectId(id) || !text(s.text)) return bad("has a broken string");
                objects_[id] = std::move(s);
                // The text goes both into the object table, where later references can find it by
                // id, and into the value that stands here.
                if (into) *into = Value{Value::Text, 0, objects_[id].text};
                return true;
            }
            case kMemberReference:
            case kObjectNull:
                if (!into) return bad("has a reference outside any object");
                if (type == kObjectNull) {
                    *into = Value{};
                    return true;
                }
                into->kind = Value::Reference;
                if (!i32(into->number) || into->number <= 0) return bad("has a broken reference");
                return true;
            default:
                return bad("has a record of type " + std::to_string(type) + ", which this file never holds");
        }
    }

    // Goes one level deeper for each value read in a member's place, which is what the nesting
    // limit counts.
    bool valueRecord(int depth, Value& into) {
        std::uint8_t type = 0;
        if (!byte(type)) return bad("ends inside an object");
        return record(type, depth + 1, &into);
    }

    struct Member {
        std::string name;
        std::uint8_t type = 0;
        std::uint8_t primitive = 0;
        std::string className;
    };

    // Reads in stream order: id, class name, member count, all names, all type bytes, the extra
    // data for each type, the library id if there is one, then the values. The names and types
    // come in separate groups, so the loops cannot be merged.
    bool classRecord(std::uint8_t type, int depth, Value* into) {
        std::int32_t id = 0, count = 0;
        std::string name;
        if (!objectId(id) || !text(name) || !i32(count)) return bad("has a broken class record");
        // The game record and the list have three members each, so a larger count is wrong;
        // checking it here also bounds the vector below.
        if (count < 1 || count > 3) return bad("has a class with " + std::to_string(count) + " members");
        std::vector<Member> members(count);
        for (auto& m : members)
            if (!text(m.name)) return false;
        for (auto& m : members)
            if (!byte(m.type)) return bad("ends inside a class record");
        for (auto& m : members) {
            if (m.type == kPrimitive) {
                if (!byte(m.primitive)) return bad("ends inside a class record");
            } else if (m.type == kSystemClass) {
                if (!text(m.className)) return false;
            } else if (m.type == kClass) {
                std::int32_t library = 0;
                if (!text(m.className) || !i32(library)) return false;
            } else if (m.type != kString && m.type != kObject && m.type != kStringArray) {
                return bad("has a member of a kind this record never holds");
            }
        }
        // A system class record carries no library id; reading one for it would shift all that
        // follows by four bytes.
        if (type == kClassWithMembersAndTypes) {
            std::int32_t library = 0;
            if (!i32(library)) return bad("ends inside a class record");
        }
        Object object;
        const std::size_t dot = name.rfind('.');
        // Takes plain "GameData", or the same name behind a namespace such as
        // "Some.Space.GameData" if the class belongs to a library. The backtick marks a generic
        // type, whose arguments could otherwise end in a matching name.
        if (name == "GameData" || (type == kClassWithMembersAndTypes && dot != std::string::npos &&
                                   name.compare(dot + 1, std::string::npos, "GameData") == 0 &&
                                   name.find('`') == std::string::npos))
            object.kind = Object::Record;
        else if (name.rfind(kListPrefix, 0) == 0)
            object.kind = Object::List;
        else
            return bad("holds a class \"" + name + "\", not the game's record");
        for (const auto& m : members) {
            if (object.members.count(m.name)) return bad("names member " + m.name + " twice");
            Value v;
            // Primitive values stand in the stream without a record type byte, so they are read
            // here; other members begin with a record of their own.
            if (m.type == kPrimitive) {
                if (m.primitive == kBoolean) {
                    std::uint8_t b = 0;
                    if (!byte(b) || b > 1) return bad("has a true-or-false member that is neither");
                    v = Value{Value::Boolean, b, {}};
                } else if (m.primitive == kInt32) {
                    v.kind = Value::Integer;
                    if (!i32(v.number)) return bad("ends inside a member");
                } else {
                    return bad("has a number member of a kind this record never holds");
                }
            } else if (!valueRecord(depth, v)) {
                return false;
            }
            object.members[m.name] = std::move(v);
        }
        objects_[id] = std::move(object);
        // The parent gets a reference rather than a copy, so an object written in place and one
        // written later are resolved the same way.
        if (into) *into = Value{Value::Reference, id, {}};
        return true;
    }

    bool stringArray(int depth, Value* into) {
        std::int32_t id = 0, length = 0;
        if (!objectId(id) || !i32(length)) return bad("has a broken string array");
        if (length < 0 || std::size_t(length) > kMaxListEntries) return bad("has a list of " + std::to_string(length) + " entries");
        Object array;
        array.kind = Object::StringArray;
        // Runs on the number of entries filled, not on records read, since one record can stand
        // for a run of nulls.
        while (array.items.size() < std::size_t(length)) {
            std::uint8_t type = 0;
            if (!byte(type)) return bad("ends inside a string array");
            if (type == kObjectNullMultiple256 || type == kObjectNullMultiple) {
                std::int32_t nulls = 0;
                std::uint8_t small = 0;
                // The short form holds its run length in one byte, the long form in four.
                if (type == kObjectNullMultiple256 ? !byte(small) : !i32(nulls)) return bad("ends inside a string array");
                if (type == kObjectNullMultiple256) nulls = small;
                // With five entries declared and two read, a run of three fits and a run of four
                // is refused. Since at least one entry is filled each time, the loop always moves
                // on.
                if (nulls < 1 || std::size_t(nulls) > length - array.items.size())
                    return bad("has more empty entries than its list holds");
                array.items.resize(array.items.size() + nulls);
                continue;
            }
            // record() would also accept classes and arrays here, so the permitted kinds are
            // checked before it is called.
            if (type != kObjectString && type != kMemberReference && type != kObjectNull)
                return bad("has a list entry that is not a text");
            Value v;
            if (!record(type, depth + 1, &v)) return false;
            array.items.push_back(std::move(v));
        }
        objects_[id] = std::move(array);
        if (into) *into = Value{Value::Reference, id, {}};
        return true;
    }

    // Follows a single step and returns null for a missing id or the wrong kind. Because it never
    // chases a chain, references that form a circle cannot trap it.
    const Object* target(const Value& v, Object::Kind kind) const {
        if (v.kind != Value::Reference) return nullptr;
        auto it = objects_.find(v.number);
        return it != objects_.end() && it->second.kind == kind ? &it->second : nullptr;
    }

    // An entry may be written in place or refer to a string elsewhere in the stream, as happens
    // when one text appears twice; both give the same result. No value means that the entry is not
    // a text.
    std::optional<std::string> entryText(const Value& v) const {
        if (v.kind == Value::Text) return v.text;
        if (v.kind == Value::Null) return std::string();  // a null entry reads as an empty package id
        if (const Object* s = target(v, Object::String)) return s->text;
        return std::nullopt;
    }

    std::optional<GameData> resolve(std::int32_t root, std::string& error) {
        auto it = objects_.find(root);
        if (it == objects_.end() || it->second.kind != Object::Record) return fail(error, "has no game record at its root");
        const auto& m = it->second.members;
        auto member = [&](const char* name) -> const Value* {
            auto found = m.find(name);
            return found == m.end() ? nullptr : &found->second;
        };
        const Value* rated = member("isRated");
        const Value* list = member("miniMoregames");
        const Value* version = member("miniMoregamesVersion");
        // Looking members up by name makes their order irrelevant, while the exact count of three
        // refuses a record with anything extra.
        if (m.size() != 3 || !rated || !list || !version || rated->kind != Value::Boolean ||
            version->kind != Value::Integer)
            return fail(error, "is not the game record (members isRated, miniMoregames, miniMoregamesVersion)");
        GameData data;
        data.isRated = rated->number != 0;
        data.miniMoregamesVersion = version->number;
        // A null list leaves miniMoregames without a value, which is different from a stored list
        // that is empty.
        if (list->kind == Value::Null) return data;
        const Object* array = target(*list, Object::StringArray);
        std::size_t size = array ? array->items.size() : 0;
        // A .NET list's array may have spare room, so `_size` decides how much of it counts: four
        // slots with a size of three give three entries, and the null in the last slot is not read
        // as an empty id.
        if (const Object* l = target(*list, Object::List)) {
            auto items = l->members.find("_items");
            auto count = l->members.find("_size");
            if (items == l->members.end() || count == l->members.end() || count->second.kind != Value::Integer ||
                !(array = target(items->second, Object::StringArray)) || count->second.number < 0 ||
                std::size_t(count->second.number) > array->items.size())
                return fail(error, "has a broken mini-games list");
            size = count->second.number;
        }
        if (!array) return fail(error, "has a mini-games list that is not a list of texts");
        // Created before the loop so that a list with no entries comes back as an empty list, not
        // as none.
        data.miniMoregames.emplace();
        for (std::size_t i = 0; i < size; ++i) {
            auto s = entryText(array->items[i]);
            if (!s) return fail(error, "has a mini-games entry that is not a text");
            data.miniMoregames->push_back(std::move(*s));
        }
        return data;
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::string why_;
    std::map<std::int32_t, Object> objects_;
};

// Collects the bytes in the encodings that Reader takes. take() moves the buffer out, so it is
// called last.
class Writer {
public:
    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void text(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        // Writes the lowest seven bits first and sets the top bit while more remain: 200 becomes
        // 0xc8 0x01. Testing at the end makes an empty text still write its single zero length
        // byte.
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            byte(n ? b | 0x80 : b);
        } while (n);
        out_.append(s);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::optional<GameData> readBinary(std::string_view bytes, std::string& error) { return Reader(bytes).read(error); }

// The ids are fixed: 1 for the record, 2 for the library, 3 for the list, 4 for its array and 5
// upwards for the texts. Each has to agree between the place that defines it and the places that
// refer to it.
std::string writeBinary(const GameData& data) {
    Writer w;
    w.byte(kHeader);
    w.i32(1);   // root object
    w.i32(-1);  // no header object
    w.i32(1);
    w.i32(0);
    w.byte(kLibrary);
    w.i32(2);
    w.text(kLibraryName);
    w.byte(kClassWithMembersAndTypes);
    // Has to equal the root id in the header, since reading starts from there.
    w.i32(1);
    w.text("GameData");
    w.i32(3);
    w.text("isRated");
    w.text("miniMoregames");
    w.text("miniMoregamesVersion");
    // From here come the three type bytes, then the extra data for each in the same order: the
    // primitive kind, the list's class name and the primitive kind again.
    w.byte(kPrimitive);
    w.byte(kSystemClass);
    w.byte(kPrimitive);
    w.byte(kBoolean);
    w.text(kListName);
    w.byte(kInt32);
    w.i32(2);  // in the library above
    w.byte(data.isRated ? 1 : 0);
    if (data.miniMoregames) {
        // Only a reference stands here; the list itself follows after the record's last member, so
        // both tests of miniMoregames have to agree.
        w.byte(kMemberReference);
        w.i32(3);
    } else {
        w.byte(kObjectNull);
    }
    w.i32(data.miniMoregamesVersion);
    if (data.miniMoregames) {
        const auto& list = *data.miniMoregames;
        w.byte(kSystemClassWithMembersAndTypes);
        w.i32(3);
        w.text(kListName);
        w.i32(3);
        w.text("_items");
        w.text("_size");
        w.text("_version");
        w.byte(kStringArray);
        w.byte(kPrimitive);
        w.byte(kPrimitive);
        w.byte(kInt32);
        w.byte(kInt32);
        w.byte(kMemberReference);
        w.i32(4);
        // The array is written without spare room, so `_size` equals the array length given
        // further down.
        w.i32(static_cast<std::int32_t>(list.size()));
        w.i32(static_cast<std::int32_t>(list.size()));  // the list's change count: one per entry added
        w.byte(kArraySingleString);
        w.i32(4);
        w.i32(static_cast<std::int32_t>(list.size()));
        // Equal texts still get an id each, because the reader refuses an id that is already
        // taken.
        std::int32_t id = 5;
        for (const auto& s : list) {
            w.byte(kObjectString);
            w.i32(id++);
            w.text(s);
        }
    }
    // Written even when there is no list: without it the reader reports that the stream ends too
    // early.
    w.byte(kMessageEnd);
    return w.take();
}

}  // namespace gamedata
