/*
 * Builds, byte by byte, a list of object-graph files that must be refused, pairing each with the
 * offset and a fragment of the error it has to give. The reader tests pass the bytes straight to
 * ReadDocument, while the tool tests save them to disk and run the program on them. A change to a
 * message or to the way offsets are reported therefore shows in both places.
 */
#include "nrbf_malformed_files.h"

namespace nrbf_test {

std::vector<Malformed> MalformedFiles() {
    // Most offsets below count from the end of the header: one record byte and four 4-byte
    // integers make 17.
    const std::size_t h = Bytes::Header().size();  // 17
    std::vector<Malformed> cases;
    cases.push_back({"empty", Bytes{}, 0, "empty file"});
    cases.push_back({"wrong header", Bytes{}.u8(5).i32(1), 0, "the first record must be the serialization header"});
    cases.push_back({"wrong version", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0), 9, "unsupported format version 2.0"});
    cases.push_back({"truncated header", Bytes{}.u8(0).i32(1).raw({1, 2}), 5, "file ends early"});
    cases.push_back({"no end record", Bytes::Header().u8(6).i32(1).str("x"), h + 7, "file ends early"});
    {
        Bytes b = Bytes::Header();
        // Lengths hold 7 bits a byte, lowest first: four empty groups, then 8 << 28 = 2^31, one
        // more than a signed 32-bit length can hold.
        b.u8(6).i32(1).raw({0x80, 0x80, 0x80, 0x80, 0x08});  // 2^31
        cases.push_back({"string length of 2^31", b, h + 5, "larger than 2^31-1"});
    }
    {
        Bytes b = Bytes::Header();
        b.u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).str("short");
        cases.push_back({"string past the end", b, h + 5, "runs past the end of the file"});
    }
    cases.push_back({"primitive array of 2^31-1", Bytes::Header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).End(), h + 5,
                     "longer than the rest of the file"});
    // Nulls in a run take no bytes of their own, so the file's size cannot bound this length; the
    // limit on values has to.
    cases.push_back({"null run of 2^31-1 elements", Bytes::Header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).End(),
                     h + 5, "values, the limit"});
    cases.push_back({"negative array length", Bytes::Header().u8(16).i32(1).i32(-5).End(), h + 5, "is negative"});
    cases.push_back({"member count of 2^31-1", Bytes::Header().u8(4).i32(1).str("X").i32(0x7FFFFFFF).End(), h + 7,
                     "larger than the rest of the file"});
    {
        Bytes b = Bytes::Header();
        for (int i = 0; i < 100; ++i) b.u8(16).i32(i + 1).i32(1);  // arrays inside arrays
        // An array record here is 9 bytes, so this is where the 66th begins: the outermost array
        // and 64 levels inside it are accepted.
        cases.push_back({"nesting too deep", b, h + 65 * 9, "deeper than 64"});
    }
    // References may point forward, so a missing target is certain only at the end of the file;
    // the offset still leads back to the reference record.
    cases.push_back({"reference to nothing", Bytes::Header().u8(16).i32(1).i32(1).u8(9).i32(7).End(), h + 9,
                     "reference to object 7, which the file never defines"});
    cases.push_back({"root missing", Bytes::Header(3).u8(6).i32(1).str("a").End(), 1, "root object 3"});
    cases.push_back({"id used twice", Bytes::Header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").End(), h + 7,
                     "object id 1 is used twice"});
    cases.push_back({"class of an unknown library", Bytes::Header().NodeClass(1).End(), h + 39,
                     "names library 100"});
    cases.push_back({"class metadata never given", Bytes::Header().u8(1).i32(1).i32(9).End(), h + 5,
                     "class metadata of object 9"});
    // 0xC3 opens a two-byte character, but 0x28 cannot continue one. The offset is that of the
    // text, after its length byte.
    cases.push_back({"invalid UTF-8", Bytes::Header().u8(6).i32(1).u8(2).raw({0xC3, 0x28}).End(), h + 6,
                     "not valid UTF-8"});
    cases.push_back({"null run past the array", Bytes::Header().u8(16).i32(1).i32(2).u8(13).u8(3).End(), h + 9,
                     "passes the end of the array"});
    // The library record takes 10 bytes and the class 18, which puts the run at h + 28, where a
    // member's value belongs.
    cases.push_back({"null run outside an array",
                     Bytes::Header().Library(2, "Game").u8(5).i32(1).str("C").i32(1).str("m").u8(2).i32(2).u8(13).u8(2).End(),
                     h + 28, "outside an array"});
    cases.push_back({"unknown record", Bytes::Header().u8(99).End(), h, "unknown record type 99"});
    cases.push_back({"remoting record", Bytes::Header().u8(21).End(), h, "MethodCall record where an object record"});
    cases.push_back({"bad member type", Bytes::Header().u8(4).i32(1).str("C").i32(1).str("m").u8(9).End(), h + 13,
                     "invalid member type 9"});
    cases.push_back({"bad primitive type", Bytes::Header().u8(15).i32(1).i32(1).u8(18).End(), h + 9,
                     "invalid primitive type 18"});
    cases.push_back({"rank of 0", Bytes::Header().u8(7).i32(1).u8(0).i32(0).End(), h + 6, "array rank 0"});
    return cases;
}

}  // namespace nrbf_test
