/*
 * Checks the archive's byte format and its failure reports with small object families defined
 * here. Round trips store into a default-constructed Archive, take its bytes and read them back
 * through a second one built from those bytes; malformed streams are put together by hand from
 * newClassTag, u16 and u32. Reading by name depends on the class registry, which a global object
 * fills before the first test runs; the macro classes are registered by their own test.
 */
#include "platform/framework/Archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using platform::Archive;
using platform::ArchiveError;
using platform::CObject;
using platform::RuntimeClass;

namespace {

// A small class family: an abstract base, a leaf with a value, and a node
// that owns a required child and a list of optional ones.
extern const RuntimeClass kTestBase;
// Declared ahead because the GetRuntimeClass bodies take these addresses, while the definitions
// further down need the complete types for make_unique.
extern const RuntimeClass kTestLeaf;
extern const RuntimeClass kTestNode;
extern const RuntimeClass kOtherKind;
extern const RuntimeClass kTestTwig;

struct TestLeaf : CObject {
    int32_t value = 0;
    const RuntimeClass* GetRuntimeClass() const override { return &kTestLeaf; }
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.writeI32(value);
        else
            value = ar.readI32();
    }
};

struct TestTwig : TestLeaf {
    const RuntimeClass* GetRuntimeClass() const override { return &kTestTwig; }
};

struct TestNode : CObject {
    std::unique_ptr<CObject> required;
    std::vector<std::unique_ptr<CObject>> children;
    const RuntimeClass* GetRuntimeClass() const override { return &kTestNode; }
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring()) {
            ar.writeObject(required.get());
            ar.writeU32(uint32_t(children.size()));
            for (const auto& c : children)
                ar.writeObject(c.get());
            return;
        }
        // Loading must follow the order of storing: child, count, children. Without a second
        // argument a null here is refused; the list below passes true and so accepts nulls.
        required = ar.readOwnedObject(&kTestBase);
        const uint32_t n = ar.readU32();
        // Each child takes at least a two-byte tag, so a count whose children could not fit in the
        // remaining bytes is refused before the loop creates anything.
        ar.checkCount(n, 2);
        for (uint32_t i = 0; i < n; ++i)
            children.push_back(ar.readOwnedObject(&kTestBase, true));
    }
};

// Has a factory but no base, so reading it where a kTestBase is expected fails for its kind and
// not for being abstract.
struct OtherKind : CObject {
    const RuntimeClass* GetRuntimeClass() const override { return &kOtherKind; }
};

const RuntimeClass kTestBase{"CTestBase", 1, nullptr, {}};
const RuntimeClass kTestLeaf{"CTestLeaf", 1, &kTestBase, [] { return std::make_unique<TestLeaf>(); }};
const RuntimeClass kTestNode{"CTestNode", 1, &kTestBase, [] { return std::make_unique<TestNode>(); }};
const RuntimeClass kOtherKind{"COtherKind", 1, nullptr, [] { return std::make_unique<OtherKind>(); }};
const RuntimeClass kTestTwig{"CTestTwig", 1, &kTestLeaf, [] { return std::make_unique<TestTwig>(); }};
const RuntimeClass kSchemaTwo{"CSchemaTwo", 2, &kTestBase, [] { return std::make_unique<TestLeaf>(); }};

// Constructed after the records above, as globals of one source file are initialised in order of
// definition. The registry keeps pointers to the records, so they have to last as long as it is
// used.
struct Registration {
    Registration()
    {
        for (const RuntimeClass* c : {&kTestBase, &kTestLeaf, &kTestNode, &kOtherKind, &kTestTwig, &kSchemaTwo})
            platform::ClassRegistry::instance().add(*c);
    }
} registration;

std::unique_ptr<TestLeaf> leaf(int32_t v)
{
    auto l = std::make_unique<TestLeaf>();
    l->value = v;
    return l;
}

// Bytes of a class's first appearance: 0xFFFF, schema, name length, then the name without a
// terminator. For the nine letters of CTestNode that makes 2 + 2 + 2 + 9 = 15 bytes.
QByteArray newClassTag(const QByteArray& name, uint16_t schema = 1)
{
    Archive ar;
    ar.writeU16(0xFFFF);
    ar.writeU16(schema);
    ar.writeU16(uint16_t(name.size()));
    ar.writeBytes(name);
    return ar.bytes();
}

QByteArray u16(uint16_t v)
{
    Archive ar;
    ar.writeU16(v);
    return ar.bytes();
}

QByteArray u32(uint32_t v)
{
    Archive ar;
    ar.writeU32(v);
    return ar.bytes();
}

// A read that succeeds is recorded as a test failure before EndOfFile is returned, so a caller
// that expects EndOfFile cannot pass by accident.
ArchiveError::Cause readFailure(const QByteArray& bytes)
{
    Archive ar(bytes);
    try {
        ar.readOwnedObject(&kTestBase);
    } catch (const ArchiveError& e) {
        return e.cause();
    }
    ADD_FAILURE() << "the read did not fail";
    return ArchiveError::Cause::EndOfFile;
}

}  // namespace

TEST(Archive, GraphRoundTripsThroughEveryTagKind)
{
    // A class first seen after 0x7FFE entries is referenced through the big tag.
    constexpr int kLeaves = 50000;
    TestNode root;
    root.required = leaf(-7);
    // Of the 50000 children 16666 are null and 33334 are leaves. Nulls take no table entry, which
    // is why the entry count below leaves them out.
    for (int i = 0; i < kLeaves; ++i)
        root.children.push_back(i % 3 == 2 ? nullptr : std::unique_ptr<CObject>(leaf(i)));
    for (int i = 0; i < 2; ++i) {
        auto twig = std::make_unique<TestTwig>();
        twig->value = kLeaves + i;
        root.children.push_back(std::move(twig));
    }
    auto inner = std::make_unique<TestNode>();
    inner->required = leaf(42);
    root.children.push_back(std::move(inner));

    Archive out;
    out.writeObject(&root);
    const QByteArray bytes = out.bytes();
    const QByteArray nodeTag = newClassTag("CTestNode");
    EXPECT_EQ(bytes.left(nodeTag.size()), nodeTag);
    EXPECT_EQ(bytes.mid(nodeTag.size(), 2), u16(0xFFFF));

    Archive in(bytes);
    auto copy = in.readOwned<TestNode>(&kTestBase);
    EXPECT_EQ(in.remaining(), 0u);
    ASSERT_EQ(copy->children.size(), root.children.size());
    EXPECT_EQ(static_cast<TestLeaf*>(copy->required.get())->value, -7);
    // Stops before the last child, which is the inner node and has no value; the two twigs pass
    // the cast because TestTwig derives from TestLeaf.
    for (size_t i = 0; i + 1 < root.children.size(); ++i) {
        if (!root.children[i])
            EXPECT_EQ(copy->children[i], nullptr);
        else
            EXPECT_EQ(static_cast<TestLeaf*>(copy->children[i].get())->value, int32_t(i));
    }
    // Entries: node class, root, leaf class, required leaf, the non-null leaves, then the twig class.
    const uint32_t twigClass = 4 + uint32_t(kLeaves - kLeaves / 3) + 1;
    // 4 + 33334 + 1 = 33339, above 0x7FFE = 32766. The first twig writes its class in full; the
    // second refers to it as 0x7FFF followed by 0x8000823B.
    ASSERT_GT(twigClass, 0x7FFEu);
    EXPECT_NE(bytes.indexOf(u16(0x7FFF) + u32(0x80000000u | twigClass)), -1);
    EXPECT_NE(dynamic_cast<TestTwig*>(copy->children[kLeaves + 1].get()), nullptr);
    auto* innerCopy = dynamic_cast<TestNode*>(copy->children.back().get());
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_EQ(static_cast<TestLeaf*>(innerCopy->required.get())->value, 42);
}

TEST(Archive, SecondObjectOfAClassUsesTheShortClassTag)
{
    TestNode root;
    root.required = leaf(1);
    root.children.push_back(leaf(2));
    Archive out;
    out.writeObject(&root);
    // node class 1, node 2, leaf class 3, leaf 4, then 0x8003 for the second leaf.
    const QByteArray& b = out.bytes();
    // 15 bytes of node tag, 15 of leaf tag, 4 for the first leaf's value and 4 for the child count
    // put the second leaf's tag at offset 38.
    const qsizetype second = newClassTag("CTestNode").size() + newClassTag("CTestLeaf").size() + 4 + 4;
    EXPECT_EQ(b.mid(second, 2), u16(0x8003));
}

TEST(Archive, MalformedStreamsFailWithTheirCategory)
{
    using C = ArchiveError::Cause;
    const QByteArray leafTag = newClassTag("CTestLeaf");
    const QByteArray nodeTag = newClassTag("CTestNode");
    const QByteArray one = u32(1);
    struct Case {
        const char* name;
        QByteArray bytes;
        C cause;
        int messageId;
    };
    // Every stream is read with kTestBase expected. Table entries count from 1, and classes and
    // objects share the numbering, so after a node tag entry 1 is the class and 2 the object. The
    // last row has a complete required leaf, then claims 0x10000000 children with no bytes left.
    const Case cases[] = {
        {"name over 63 bytes", newClassTag(QByteArray(64, 'C')), C::BadClass, 61728},
        {"unknown class", newClassTag("CNoSuchClass"), C::BadClass, 61728},
        {"schema 2", newClassTag("CTestLeaf", 2), C::BadSchema, 61728},
        {"abstract class", newClassTag("CTestBase"), C::AbstractClass, 61697},
        {"wrong base", newClassTag("COtherKind"), C::WrongKind, 61728},
        {"class index 0", u16(0x8000), C::BadIndex, 61728},
        {"class index beyond the table", u16(0x8001), C::BadIndex, 61728},
        {"big class tag beyond the table", u16(0x7FFF) + u32(0x80000005u), C::BadIndex, 61728},
        // node (class 1, object 2) whose required child names the node's class entry as an object
        {"index of the wrong kind", nodeTag + u16(0x0001), C::WrongKind, 61728},
        {"class reference to an object entry", nodeTag + u16(0x8002), C::WrongKind, 61728},
        // node 2 whose required child is node 2 itself: two owners of one object
        {"back-reference to an owned object", nodeTag + u16(0x0002), C::BackReference, 61728},
        {"null where an object is required", nodeTag + u16(0x0000), C::NullObject, 61728},
        {"truncated record", leafTag + QByteArray(2, 0), C::EndOfFile, 61728},
        {"impossible count", nodeTag + leafTag + one + u32(0x10000000u), C::ImpossibleCount, 61697},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Archive ar(c.bytes);
        try {
            ar.readOwnedObject(&kTestBase);
            ADD_FAILURE() << "read succeeded";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.cause(), c.cause) << e.what();
            EXPECT_EQ(e.readMessageId(), c.messageId);
        }
    }
}

TEST(Archive, StringFormsOfEveryLength)
{
    // The lengths lie around the limits of a byte (254, 255) and of 16 bits (0xFFFD, 0xFFFE), with
    // 70000 beyond both. Nothing may remain afterwards, which shows that the reader took exactly
    // what the writer stored.
    for (int length : {0, 1, 254, 255, 0xFFFD, 0xFFFE, 70000}) {
        const QString text(length, QChar(0x20AC));
        Archive out;
        out.writeString(text);
        Archive in(out.bytes());
        EXPECT_EQ(in.readString(), text) << length;
        EXPECT_EQ(in.remaining(), 0u);
    }
    // 8-bit text is Windows-1252: 0x80 is the euro sign.
    Archive in(
        QByteArray("\x03"
                   "a\x80\xE9",
                   4));
    // 0xE9 is the same character in Latin-1 and Windows-1252; 0x80 is what tells the two apart.
    EXPECT_EQ(in.readString(), QString::fromUtf8("a\u20AC\u00E9"));
    // A length beyond the data fails before anything is allocated.
    EXPECT_THROW(Archive(QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)).readString(), ArchiveError);
}

TEST(Archive, DirectionIsEnforced)
{
    Archive out;
    EXPECT_THROW(out.readU8(), ArchiveError);
    Archive in(QByteArray(1, 0));
    EXPECT_THROW(in.writeU8(1), ArchiveError);
    EXPECT_EQ(readFailure(QByteArray()), ArchiveError::Cause::EndOfFile);
    EXPECT_THROW(in.writeInPlace(4, [](uint8_t*) { return size_t(1); }), ArchiveError);
}

TEST(Archive, InPlaceWritesKeepWhatTheFillWroteAndNothingOnFailure)
{
    Archive ar;
    ar.writeU8(0xAA);
    // The fill gets 64 bytes of room and returns how many it used; only those 3 stay, and the next
    // write follows directly after them.
    EXPECT_TRUE(ar.writeInPlace(64, [](uint8_t* out) {
        std::memcpy(out, "abc", 3);
        return size_t(3);
    }));
    EXPECT_FALSE(ar.writeInPlace(64, [](uint8_t* out) {
        out[0] = 'x';
        return size_t(0);
    }));
    EXPECT_FALSE(ar.writeInPlace(2, [](uint8_t*) { return size_t(3); })) << "more than the room given";
    ar.writeU8(0xBB);
    // The literals are split because a, b and c are hex digits and would be taken into the \xAA
    // escape.
    EXPECT_EQ(ar.bytes(), QByteArray("\xAA"
                                     "abc"
                                     "\xBB"));
}

TEST(Archive, StoringGoesOnInTheAllocationOfAGivenBlock)
{
    Archive ar;
    ar.writeU8(0xAA);
    QByteArray block(4096, 'x');
    const char* allocation = block.constData();
    // Moved, because with a second owner Qt would detach on the first write and the address would
    // change. The 4096 bytes hold 1 + 1024 + 1 without growing.
    ar.storeInto(std::move(block));
    EXPECT_TRUE(ar.writeInPlace(1024, [](uint8_t* out) {
        std::memcpy(out, "abc", 3);
        return size_t(3);
    }));
    ar.writeU8(0xBB);
    const QByteArray expected(
        "\xAA"
        "abc"
        "\xBB");
    EXPECT_EQ(ar.bytes(), expected) << "what was written before and after, none of the block's old bytes";
    EXPECT_EQ(ar.bytes().constData(), allocation);
    const QByteArray taken = ar.takeBytes();
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(taken.constData(), allocation);
    EXPECT_TRUE(ar.bytes().isEmpty());
    EXPECT_THROW(Archive(expected).storeInto(QByteArray(8, 'x')), ArchiveError) << "only while storing";
}

namespace {

class CMacroBase : public CObject {
    QV_DECLARE_SERIAL(CMacroBase)
};

class CMacroLeaf : public CMacroBase {
    QV_DECLARE_SERIAL(CMacroLeaf)

public:
    int32_t value = 0;
    void Serialize(Archive& ar) override
    {
        if (ar.IsStoring())
            ar.writeI32(value);
        else
            value = ar.readI32();
    }
};

// Abstract here means a record without a factory. C++ itself could construct a CMacroBase, since
// the macro overrides the one pure virtual method of CObject.
QV_IMPLEMENT_ABSTRACT(CMacroBase, CObject, 1)
QV_IMPLEMENT_SERIAL(CMacroLeaf, CMacroBase, 1)

}  // namespace

TEST(Archive, ClassesDeclaredWithTheMacrosRegisterAndRoundTrip)
{
    auto& registry = platform::ClassRegistry::instance();
    registry.add(*QV_RUNTIME_CLASS(CMacroBase));
    registry.add(*QV_RUNTIME_CLASS(CMacroLeaf));
    registry.add(*QV_RUNTIME_CLASS(CMacroLeaf));  // again: harmless

    EXPECT_TRUE(QV_RUNTIME_CLASS(CMacroBase)->isAbstract());
    EXPECT_EQ(QV_RUNTIME_CLASS(CMacroLeaf)->name, "CMacroLeaf");
    CMacroLeaf leaf;
    leaf.value = 9;
    EXPECT_TRUE(leaf.IsKindOf(QV_RUNTIME_CLASS(CMacroBase)));
    EXPECT_TRUE(leaf.IsKindOf(QV_RUNTIME_CLASS(CObject)));

    Archive out;
    out.writeObject(&leaf);
    Archive in(out.bytes());
    auto copy = in.readOwned<CMacroLeaf>(QV_RUNTIME_CLASS(CMacroBase));
    EXPECT_EQ(copy->value, 9);
    // CMacroBase does not derive from kTestBase either, so this also fixes the order of the
    // checks: being abstract is reported ahead of being the wrong kind.
    EXPECT_EQ(readFailure(newClassTag("CMacroBase")), ArchiveError::Cause::AbstractClass);
}

TEST(Archive, FailuresOtherThanFormatErrorsOpenWithTheGenericMessage)
{
    EXPECT_EQ(ArchiveError::readMessageIdFor(ArchiveError(ArchiveError::Cause::BadRecord, {})), 61728);
    EXPECT_EQ(ArchiveError::readMessageIdFor(ArchiveError(ArchiveError::Cause::ImpossibleCount, {})), 61697);
    EXPECT_EQ(ArchiveError::readMessageIdFor(std::bad_alloc()), 61697);
}
