/*
 * Decodes a keyed archive into a tree of shared, immutable values. desarchiver runs one Decoder,
 * which locates the object table and the root, then follows references from the root down. A
 * reference goes through _object to _archived, which picks the shape from the field names; a plain
 * value goes through _stored, which follows no reference. The memo tables, the node count and the
 * depth belong to that one Decoder and are shared by the whole recursion. Broken structure or an
 * exceeded bound ends the decode through fail.
 */
#include "import/keyed_archive.h"

#include <bit>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "import/bplist.h"

namespace tvx {

namespace {

[[noreturn]] void fail(const std::string& what) { throw ClasseurIllisible("archive illisible : " + what); }

// One node stands for null everywhere, so nulls cost no allocation. Sharing it between threads
// works because nodes are const and a local static is initialised once.
const DecodedPtr& null_value() {
  static const DecodedPtr null = make_decoded(std::monostate{});
  return null;
}

// Hashes the content, not the pointer, so that two separately decoded nodes with the same text
// find one entry. The variant index is mixed in because values of different kinds never compare
// equal.
struct ScalarHash {
  std::size_t operator()(const DecodedPtr& v) const {
    const std::size_t kind = v->data.index();
    return std::visit(
        [kind](const auto& x) -> std::size_t {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            return kind;
          } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>) {
            return kind * 31 + std::hash<T>{}(x);
          } else if constexpr (std::is_same_v<T, double>) {
            return kind * 31 + std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(x));
          } else if constexpr (std::is_same_v<T, PlistDate>) {
            return kind * 31 + std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(x.seconds_since_2001));
          } else if constexpr (std::is_same_v<T, std::string>) {
            return kind * 31 + std::hash<std::string_view>{}(x);
          } else if constexpr (std::is_same_v<T, DecodedBytes>) {
            return kind * 31 + std::hash<std::string_view>{}(
                                   std::string_view(reinterpret_cast<const char*>(x.data()), x.size()));
          } else {
            return kind;  // never a key
          }
        },
        v->data);
  }
};

struct ScalarEqual {
  bool operator()(const DecodedPtr& a, const DecodedPtr& b) const { return *a == *b; }
};

// Builds one record: a key met again replaces the value and keeps its first place.
class RecordBuilder {
 public:
  // Callers pass the expected count through _count first, so that a declared size over the node
  // limit fails before memory is reserved for it.
  explicit RecordBuilder(std::size_t expected) { _entries.reserve(expected); }

  // Small records are scanned linearly; the hash index is built only when the eighth entry
  // arrives, and from then on every key goes through it. Setting a, b, then a again leaves the
  // order a, b with the second value under a. The key must not be null, as it is dereferenced at
  // once.
  void set(DecodedPtr key, DecodedPtr value) {
    if (key->list() != nullptr || key->record() != nullptr)
      fail("une clé de dictionnaire est une liste ou un dictionnaire");
    if (_entries.size() < 8 && _index.empty()) {
      for (auto& entry : _entries) {
        if (*entry.key == *key) {
          entry.value = std::move(value);
          return;
        }
      }
      _entries.push_back({std::move(key), std::move(value)});
      if (_entries.size() == 8)
        for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].key, i);
      return;
    }
    // The stored position is the one the push_back below will fill: with 8 entries, a new key gets
    // position 8. The key is copied here because it is moved into the entry afterwards.
    const auto [it, inserted] = _index.emplace(key, _entries.size());
    if (!inserted) {
      _entries[it->second].value = std::move(value);
      return;
    }
    _entries.push_back({std::move(key), std::move(value)});
  }

  // Empties the builder, whose index still holds the old positions, so nothing may be set after
  // this.
  DecodedRecord take() { return DecodedRecord(std::move(_entries)); }

 private:
  std::vector<DecodedRecord::Entry> _entries;
  std::unordered_map<DecodedPtr, std::size_t, ScalarHash, ScalarEqual> _index;
};

// One decode of one archive. Objects are memoised by their index in "$objects", so a
// shared object is decoded once however often it is referred to; an object met again
// while it is being decoded is a cycle and gives null there.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> bytes) : _plist(bytes) {}

  DecodedPtr run() {
    const PlistObject top = _plist.object(_plist.top());
    const auto* dict = std::get_if<PlistObject::Dict>(&top.data);
    if (dict == nullptr) fail("la racine n'est pas un dictionnaire");
    const std::optional<std::uint64_t> objects_ref = _field(*dict, "$objects");
    if (!objects_ref) fail("pas de \"$objects\"");
    const PlistObject objects = _plist.object(*objects_ref);
    const auto* table = std::get_if<PlistObject::Array>(&objects.data);
    if (table == nullptr) fail("\"$objects\" n'est pas une liste");
    // Must be set before the root is decoded: _table_ref resolves every reference against this
    // table.
    _objects = *table;
    const std::optional<std::uint64_t> top_ref = _field(*dict, "$top");
    if (!top_ref) fail("pas de \"$top\"");
    const PlistObject top_object = _plist.object(*top_ref);
    const auto* top_dict = std::get_if<PlistObject::Dict>(&top_object.data);
    if (top_dict == nullptr) fail("\"$top\" n'est pas un dictionnaire");
    const std::optional<std::uint64_t> root = _field(*top_dict, "root");
    if (!root) fail("pas de \"root\" dans \"$top\"");
    return _value(*root);
  }

 private:
  struct Memo {
    DecodedPtr value;  // null while in progress
  };

  // Counts one level for its scope, for archived objects and inline containers alike: level 256
  // passes and level 257 fails. When the constructor throws, no destructor lowers the count again;
  // this does no harm because nothing inside Decoder catches the failure and the decode ends.
  class DepthGuard {
   public:
    explicit DepthGuard(int& depth) : _depth(depth) {
      if (++_depth > MAX_DECODE_DEPTH)
        fail("objets imbriqués sur plus de " + std::to_string(MAX_DECODE_DEPTH) + " niveaux");
    }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    int& _depth;
  };

  // Containers are charged before their storage is reserved. The total only grows during a decode:
  // 1,000,000 nodes pass, one more fails.
  void _count(std::uint64_t nodes) {
    _nodes += nodes;
    if (_nodes > static_cast<std::uint64_t>(MAX_DECODED_NODES))
      fail("plus de " + std::to_string(MAX_DECODED_NODES) + " nœuds décodés");
  }

  // The text of a field name, read once per object of the table however many fields
  // it names (a crafted file may name every field with one huge text); nullptr when
  // it is no text.
  const std::string* _field_name(std::uint64_t ref) {
    const auto [it, fresh] = _names.try_emplace(ref);
    if (fresh) {
      PlistObject object = _plist.object(ref);
      if (auto* text = std::get_if<std::string>(&object.data)) {
        _count(1);
        it->second = make_decoded(std::move(*text));
      }
    }
    // The pointer leads into a node that _names keeps alive, so it stays valid while the map
    // grows. A name that is no text is remembered as null and is not read again.
    return it->second ? it->second->text() : nullptr;
  }

  // The first field of that name wins, and keys that are no text are skipped. _archived differs on
  // both points: there the last one wins and a nameless field fails.
  std::optional<std::uint64_t> _field(const PlistObject::Dict& dict, std::string_view name) {
    for (std::uint64_t i = 0; i < dict.count; ++i) {
      const std::string* key = _field_name(_plist.ref(dict.first_key, i));
      if (key != nullptr && *key == name) return _plist.ref(dict.first_value, i);
    }
    return std::nullopt;
  }

  // A field value: a reference decodes to its object, anything else is taken as stored.
  DecodedPtr _value(std::uint64_t ref) {
    // A hit can be returned directly, since _stored never memoises a reference object.
    if (const auto it = _stored_memo.find(ref); it != _stored_memo.end()) return it->second;
    const PlistObject object = _plist.object(ref);
    if (const auto* uid = std::get_if<PlistObject::Uid>(&object.data)) return _object(uid->value);
    return _stored(ref, object);
  }

  // The memo is filled only once a value is complete. An inline container that contains itself is
  // therefore not found here and recurses until the depth or node bound stops it.
  DecodedPtr _stored(std::uint64_t ref) {
    if (const auto it = _stored_memo.find(ref); it != _stored_memo.end()) return it->second;
    return _stored(ref, _plist.object(ref));
  }

  std::uint64_t _table_ref(std::uint64_t index) const {
    if (index >= _objects.count) fail("référence " + std::to_string(index) + " au-delà de la table des objets");
    return _plist.ref(_objects.first, index);
  }

  // The empty memo entry made here marks the object as in progress. If object 1 refers to 2 and 2
  // refers back to 1, the second visit to 1 finds that mark and yields null; the finished 2 keeps
  // this null wherever else it is used.
  DecodedPtr _object(std::uint64_t index) {
    const auto [it, fresh] = _memo.try_emplace(index);
    if (!fresh) return it->second.value ? it->second.value : null_value();  // done, or a cycle closing
    const std::uint64_t ref = _table_ref(index);
    const PlistObject object = _plist.object(ref);
    DecodedPtr value;
    if (const auto* dict = std::get_if<PlistObject::Dict>(&object.data)) {
      DepthGuard guard(_depth);
      value = _archived(*dict);
      _count(1);
    } else if (const auto* text = std::get_if<std::string>(&object.data); text != nullptr && *text == "$null") {
      // The archive's own marker for nil. It is recognised only for an entry of the object table;
      // the same text stored inline stays a text.
      value = null_value();
    } else {
      value = _stored(ref);
    }
    // The iterator may have moved while decoding the object's fields.
    _memo[index].value = value;
    return value;
  }

  // A stored value, not walked for references: scalars as they are, an inline container
  // element by element with a reference kept as its number. Memoised by reference, so
  // a large text or data object is copied once however often it is named.
  DecodedPtr _stored(std::uint64_t ref, const PlistObject& object) {
    DecodedPtr value = std::visit(
        [this](const auto& x) -> DecodedPtr {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, PlistObject::Uid>) {
            // Integers are held as signed 64-bit values, so a larger number would turn negative in
            // the cast.
            if (x.value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
              fail("référence trop grande");
            return make_decoded(static_cast<std::int64_t>(x.value));
          } else if constexpr (std::is_same_v<T, PlistObject::Array>) {
            DepthGuard guard(_depth);
            _count(x.count);
            DecodedList list;
            list.reserve(x.count);
            for (std::uint64_t i = 0; i < x.count; ++i) {
              list.push_back(_stored(_plist.ref(x.first, i)));
            }
            return make_decoded(std::move(list));
          } else if constexpr (std::is_same_v<T, PlistObject::Dict>) {
            DepthGuard guard(_depth);
            _count(x.count);
            RecordBuilder record(x.count);
            for (std::uint64_t i = 0; i < x.count; ++i) {
              DecodedPtr key = _stored(_plist.ref(x.first_key, i));
              record.set(std::move(key), _stored(_plist.ref(x.first_value, i)));
            }
            return make_decoded(record.take());
          } else {
            return make_decoded(x);
          }
        },
        object.data);
    // The value itself, on top of the entries charged above: a list of three new scalars costs 3 +
    // 3 + 1 = 7 nodes. Naming that list again costs nothing, as it comes from the memo.
    _count(1);
    // A reference read inline is its number there only: the same reference as a field
    // elsewhere must still decode to its object, so it is never kept here.
    if (!std::holds_alternative<PlistObject::Uid>(object.data)) _stored_memo.emplace(ref, value);
    return value;
  }

  // The class name of an archived object, from the class record its "$class" names.
  const DecodedPtr& _class_name(std::optional<std::uint64_t> class_ref) {
    // An object without "$class" gets an empty text rather than null, so callers can read the name
    // without a test.
    static const DecodedPtr no_class = make_decoded(std::string());
    if (!class_ref) return no_class;
    const PlistObject reference = _plist.object(*class_ref);
    const auto* uid = std::get_if<PlistObject::Uid>(&reference.data);
    if (uid == nullptr) fail("\"$class\" n'est pas une référence");
    // Keyed by table index, so the class record is read once for all the objects of that class.
    if (const auto it = _classes.find(uid->value); it != _classes.end()) return it->second;
    const PlistObject record = _plist.object(_table_ref(uid->value));
    const auto* dict = std::get_if<PlistObject::Dict>(&record.data);
    if (dict == nullptr) fail("la classe " + std::to_string(uid->value) + " n'est pas un dictionnaire");
    std::string name;
    if (const std::optional<std::uint64_t> name_ref = _field(*dict, "$classname")) {
      const DecodedPtr text = _stored(*name_ref);
      if (text->text() == nullptr) fail("le nom de la classe " + std::to_string(uid->value) + " n'est pas un texte");
      name = *text->text();
    }
    _count(1);
    return _classes.emplace(uid->value, make_decoded(std::move(name))).first->second;
  }

  // The fields present decide the shape, tested in this order: keys with objects give a record,
  // objects alone a list, then text, bytes or data, then attributed text. Whatever is left becomes
  // a generic record, the only shape that carries its class name.
  DecodedPtr _archived(const PlistObject::Dict& dict) {
    // First the fields that choose the decoding; an archive writes only text names.
    std::optional<std::uint64_t> keys, objects, string, bytes, data, class_ref, ns_string;
    for (std::uint64_t i = 0; i < dict.count; ++i) {
      const std::string* name = _field_name(_plist.ref(dict.first_key, i));
      if (name == nullptr) fail("un champ d'objet n'a pas de nom");
      const std::uint64_t value = _plist.ref(dict.first_value, i);
      if (*name == "NS.keys") keys = value;
      else if (*name == "NS.objects") objects = value;
      else if (*name == "NS.string") string = value;
      else if (*name == "NS.bytes") bytes = value;
      else if (*name == "NS.data") data = value;
      else if (*name == "$class") class_ref = value;
      else if (*name == "NSString") ns_string = value;
    }
    // The reference stays good through the recursive calls below although they may add classes: an
    // unordered_map keeps its elements in place when it rehashes. Another container for _classes
    // could leave it dangling.
    const DecodedPtr& class_name = _class_name(class_ref);

    if (keys && objects) {
      const PlistObject::Array key_list = _inline_array(*keys, "NS.keys");
      const PlistObject::Array value_list = _inline_array(*objects, "NS.objects");
      // Surplus keys or values are dropped: 3 keys with 2 objects give 2 entries.
      const std::uint64_t n = std::min(key_list.count, value_list.count);
      _count(n);
      RecordBuilder record(n);
      for (std::uint64_t i = 0; i < n; ++i) {
        DecodedPtr key = _value(_plist.ref(key_list.first, i));
        record.set(std::move(key), _value(_plist.ref(value_list.first, i)));
      }
      return make_decoded(record.take());
    }
    if (objects) {
      const PlistObject::Array elements = _inline_array(*objects, "NS.objects");
      _count(elements.count);
      DecodedList list;
      list.reserve(elements.count);
      for (std::uint64_t i = 0; i < elements.count; ++i) list.push_back(_value(_plist.ref(elements.first, i)));
      return make_decoded(std::move(list));
    }
    if (string) return _stored(*string);
    if (bytes) return _stored(*bytes);
    if (data) return _stored(*data);
    const std::string& name = *class_name->text();
    // Only the characters are kept; the formatting is dropped. The text is usually a reference,
    // hence _value rather than _stored.
    if (name == "NSAttributedString" || name == "NSMutableAttributedString") {
      if (!ns_string) return make_decoded(std::string());
      return _value(*ns_string);
    }
    // One more than the fields, for the class name entry added at the end.
    _count(dict.count + 1);
    RecordBuilder record(dict.count + 1);
    for (std::uint64_t i = 0; i < dict.count; ++i) {
      const std::uint64_t key = _plist.ref(dict.first_key, i);
      // The pointer cannot be null here, because the first loop has already failed on any name
      // that is no text. Names starting with '$' belong to the archive format and not to the
      // object.
      if (_field_name(key)->starts_with('$')) continue;
      DecodedPtr decoded = _value(_plist.ref(dict.first_value, i));
      // Shares the memoised name node, so objects with the same fields do not each copy their
      // names.
      record.set(_names[key], std::move(decoded));
    }
    static const DecodedPtr class_key = make_decoded(std::string(CLASSE));
    // Set last, so the archived class wins over an ordinary field that happens to bear the same
    // name.
    record.set(class_key, class_name);
    return make_decoded(record.take());
  }

  // The list must be stored in place: a reference to a list is not followed and fails. The
  // elements are left undecoded for the caller.
  PlistObject::Array _inline_array(std::uint64_t ref, const char* what) const {
    const PlistObject object = _plist.object(ref);
    const auto* array = std::get_if<PlistObject::Array>(&object.data);
    if (array == nullptr) fail(std::string("\"") + what + "\" n'est pas une liste");
    return *array;
  }

  BinaryPlist _plist;
  PlistObject::Array _objects;
  // Two numberings are in use. _memo and _classes are keyed by index in "$objects", _stored_memo
  // and _names by property-list reference; _table_ref turns the first into the second. Mixing them
  // would return another object's value.
  std::unordered_map<std::uint64_t, Memo> _memo;
  std::unordered_map<std::uint64_t, DecodedPtr> _stored_memo;
  std::unordered_map<std::uint64_t, DecodedPtr> _classes;
  std::unordered_map<std::uint64_t, DecodedPtr> _names;  // field names by reference; null for no text
  std::uint64_t _nodes = 0;
  int _depth = 0;
};

}  // namespace

// The memo tables go away with the temporary Decoder, while the returned tree lives on through its
// shared pointers.
DecodedPtr desarchiver(std::span<const std::uint8_t> octets) {
  try {
    return Decoder(octets).run();
  } catch (const ClasseurIllisible&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported like an unreadable archive, so that callers handle both in
    // one place.
    throw ClasseurIllisible("archive illisible : mémoire insuffisante");
  }
}

}  // namespace tvx
