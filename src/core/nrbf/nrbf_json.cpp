/*
 * Streams a document as JSON, placing separators by hand. Write prints the header, libraries,
 * records and objects in turn; Object picks a form by the variant's content and passes each member
 * or element to ValueText. References are printed as ids and not followed, so a cycle in the graph
 * cannot make the output endless. The library and record lists both come from the document's
 * records, so a document without records shows both as empty.
 */
#include "core/nrbf/nrbf_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/saved_data/date_time.h"

namespace com::velmor::core::nrbf {
namespace {

class JsonWriter {
public:
    JsonWriter(const Document& doc, std::ostream& out) : doc_(doc), out_(out) {}

    void Write() {
        out_ << "{\n  \"header\": {\"rootId\": " << doc_.rootId << ", \"headerId\": " << doc_.headerId << "},\n";
        out_ << "  \"libraries\": [";
        bool first = true;
        for (const auto& record : doc_.records) {
            if (record.type != RecordType::BinaryLibrary) continue;
            out_ << (first ? "\n" : ",\n") << "    {\"id\": " << record.id << ", \"name\": ";
            // at() throws if the map lacks the id; the reader fills the map before it notes the
            // library record.
            Text(doc_.libraries.at(record.id));
            out_ << "}";
            first = false;
        }
        out_ << (first ? "" : "\n  ") << "],\n  \"records\": [";
        first = true;
        for (const auto& record : doc_.records) {
            out_ << (first ? "\n" : ",\n") << "    {\"offset\": " << record.offset << ", \"type\": \""
                 << RecordTypeName(static_cast<std::uint8_t>(record.type)) << "\"";
            if (record.id) out_ << ", \"id\": " << record.id;
            out_ << "}";
            first = false;
        }
        out_ << (first ? "" : "\n  ") << "],\n  \"root\": " << doc_.rootId << ",\n  \"objects\": [";
        // In file order: an object is complete only after the ones inlined in it.
        std::vector<const GraphObject*> inFileOrder;
        inFileOrder.reserve(doc_.objects.size());
        // Pointers are sorted, which leaves the const document as it is and copies no object.
        for (const auto& object : doc_.objects) inFileOrder.push_back(&object);
        // An object at offset 17 with a string inlined at offset 60 was added after that string,
        // yet is printed before it.
        std::sort(inFileOrder.begin(), inFileOrder.end(),
                  [](const GraphObject* a, const GraphObject* b) { return a->offset < b->offset; });
        first = true;
        for (const GraphObject* object : inFileOrder) {
            out_ << (first ? "\n" : ",\n") << "    ";
            Object(*object);
            first = false;
        }
        out_ << (first ? "" : "\n  ") << "]\n}\n";
    }

private:
    // Bytes from 0x80 up pass through unchanged, so the output is valid JSON only if the text is
    // UTF-8, which the reader checks for the strings it takes in.
    void Text(const std::string& s) {
        out_ << '"';
        // Unsigned, because with a signed char the bytes from 0x80 up would be negative and count
        // as control characters.
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out_ << '\\' << c;
            } else if (c < 0x20) {
                // Holds the six characters of the escape and the terminator; a tab ends in 0009.
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out_ << buffer;
            } else {
                out_ << c;
            }
        }
        out_ << '"';
    }

    std::string TypeText(const MemberType& t) {
        std::string s = BinaryTypeName(t.binaryType);
        if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray)
            s += std::string(" ") + PrimitiveTypeName(t.primitive);
        if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class) s += " " + t.className;
        return s;
    }

    // Prints null for an unknown id. The reader checks the library id of a class but not the one
    // inside a member's type, so a miss can happen here.
    void Library(std::int32_t id) {
        auto it = doc_.libraries.find(id);
        if (it == doc_.libraries.end()) out_ << "null";
        else Text(it->second);
    }

    void Object(const GraphObject& object) {
        out_ << "{\"id\": " << object.id << ", \"offset\": " << object.offset;
        if (auto* s = std::get_if<StringObject>(&object.body)) {
            out_ << ", \"kind\": \"string\", \"value\": ";
            Text(s->value);
        } else if (auto* c = std::get_if<ClassObject>(&object.body)) {
            const ClassInfo& info = doc_.ClassOf(*c);
            out_ << ", \"kind\": \"class\", \"class\": ";
            Text(info.name);
            out_ << ", \"library\": ";
            if (info.libraryId == -1) out_ << "null";
            else Library(info.libraryId);
            out_ << ", \"members\": [";
            for (std::size_t i = 0; i < c->members.size(); ++i) {
                out_ << (i ? ", " : "") << "{\"name\": ";
                // Names, types and values are matched by position; the reader sizes all three from
                // one member count.
                Text(info.memberNames[i]);
                // Without member types the vector is empty and must not be indexed.
                if (info.hasMemberTypes) {
                    out_ << ", \"type\": ";
                    Text(TypeText(info.memberTypes[i]));
                    if (info.memberTypes[i].binaryType == BinaryType::Class) {
                        out_ << ", \"typeLibrary\": ";
                        Library(info.memberTypes[i].libraryId);
                    }
                }
                out_ << ", \"value\": ";
                ValueText(c->members[i]);
                out_ << "}";
            }
            out_ << "]";
        } else {
            // The third and last alternative; std::get would throw here if the variant gained
            // another one without a branch above.
            const auto& a = std::get<ArrayObject>(object.body);
            out_ << ", \"kind\": \"array\", \"shape\": \"" << BinaryArrayTypeName(a.shape) << "\", \"lengths\": [";
            for (std::size_t i = 0; i < a.lengths.size(); ++i) out_ << (i ? ", " : "") << a.lengths[i];
            out_ << "]";
            if (!a.lowerBounds.empty()) {
                out_ << ", \"lowerBounds\": [";
                for (std::size_t i = 0; i < a.lowerBounds.size(); ++i) out_ << (i ? ", " : "") << a.lowerBounds[i];
                out_ << "]";
            }
            out_ << ", \"elementType\": ";
            Text(TypeText(a.elementType));
            out_ << ", \"elements\": [";
            for (std::size_t i = 0; i < a.elements.size(); ++i) {
                if (i) out_ << ", ";
                ValueText(a.elements[i]);
            }
            out_ << "]";
        }
        out_ << "}";
    }

    void Real(double d) {
        // JSON has no number for NaN or the infinities, so they go out as strings.
        if (std::isnan(d) || std::isinf(d)) {
            out_ << '"' << (std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity") << '"';
            return;
        }
        char buffer[40];
        // Seventeen significant digits let a double be read back exactly: 0.1 prints as
        // 0.10000000000000001. A Single was widened before, so 0.1f prints as 0.10000000149011612.
        std::snprintf(buffer, sizeof buffer, "%.17g", d);
        out_ << buffer;
    }

    void ValueText(const Value& v) {
        if (v.kind == Value::Kind::Null) {
            out_ << "null";
            return;
        }
        if (v.kind == Value::Kind::Reference) {
            out_ << "{\"$ref\": " << v.id << "}";
            return;
        }
        switch (v.type) {
            case PrimitiveType::Boolean: out_ << (v.i ? "true" : "false"); break;
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            // Written with all digits; a consumer that parses numbers as doubles may round values
            // beyond 2^53.
            case PrimitiveType::Int64: out_ << v.i; break;
            case PrimitiveType::Byte:
            case PrimitiveType::UInt16:
            case PrimitiveType::UInt32:
            case PrimitiveType::UInt64: out_ << v.u; break;
            case PrimitiveType::Single:
            case PrimitiveType::Double: Real(v.d); break;
            // Types without a JSON counterpart are wrapped in an object whose key names them, so
            // ticks are not mistaken for a plain integer.
            case PrimitiveType::TimeSpan: out_ << "{\"timeSpanTicks\": " << v.i << "}"; break;
            case PrimitiveType::Decimal:
                out_ << "{\"decimal\": ";
                // The value is an index into the document's decimal texts; one past the end prints
                // as empty text.
                Text(v.u < doc_.decimals.size() ? doc_.decimals[v.u] : std::string());
                out_ << "}";
                break;
            case PrimitiveType::Char: {
                // The code point as a number, so A gives 65.
                out_ << "{\"char\": " << v.u << "}";
                break;
            }
            case PrimitiveType::DateTime: {
                DateTime t;
                // The low 62 bits are the ticks and the top two the kind: raw 0x4000000000000001
                // is tick 1 of kind 1, Utc.
                t.ticks = static_cast<std::int64_t>(v.u & ((1ull << 62) - 1));
                // Four names cover the values 0 to 3 that two bits can take.
                static const char* kinds[] = {"Unspecified", "Utc", "Local", "Invalid"};
                auto p = t.ToParts();
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", p.year, p.month, p.day,
                              p.hour, p.minute, p.second, static_cast<long long>(p.subSecondTicks));
                out_ << "{\"dateTime\": \"" << buffer << "\", \"ticks\": " << t.ticks << ", \"kind\": \""
                     << kinds[v.u >> 62] << "\"}";
                break;
            }
            default: out_ << "null"; break;
        }
    }

    // Both are held by reference and must outlive the writer.
    const Document& doc_;
    std::ostream& out_;
};

}  // namespace

void WriteDocumentJson(const Document& document, std::ostream& out) { JsonWriter(document, out).Write(); }

}  // namespace com::velmor::core::nrbf
