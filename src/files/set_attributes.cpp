/*
 * Parses an attribute text into request bits and applies it to files, or to whole trees with the
 * recursive flag. SetAttributes reads the options, then the attribute text, and hands the
 * remaining tokens to SeqSetAttr. A directory there starts a RecursiveSetAttributes walk, and both
 * routes end in ChangeAttributes, where AttributeRequest::Apply works out the new value from the
 * current one.
 */
#include "files/set_attributes.h"

#include "files/file_op_flags.h"
#include "files/file_op_options.h"
#include "files/file_op_run.h"
#include "files/recursive_operation.h"
#include "files/sequential_op.h"

namespace files {

namespace {

constexpr unsigned kSetShift = 0, kClearShift = 8, kExactShift = 16;

// Request bits in letter order: archive, read-only, hidden, system.
constexpr DWORD kAttributeOfBit[4] = {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN,
                                      FILE_ATTRIBUTE_SYSTEM};

// Takes one group already shifted down to its low four bits: 0x5 gives archive and hidden.
DWORD AttributesOf(unsigned group) {
    DWORD attributes = 0;
    for (int i = 0; i < 4; ++i)
        if (group & (1u << i)) attributes |= kAttributeOfBit[i];
    return attributes;
}

unsigned ChangeAttributes(const char* path, DWORD current, const AttributeRequest& request) {
    // The directory bit cannot be set through SetFileAttributes, so it is masked out. If nothing
    // remains, FILE_ATTRIBUTE_NORMAL is passed, which is how Windows expresses "no attributes".
    DWORD wanted = request.Apply(current) & ~FILE_ATTRIBUTE_DIRECTORY;
    return SetFileAttributesA(path, wanted ? wanted : FILE_ATTRIBUTE_NORMAL) ? 0 : OP_FAILED;
}

// Every file, then every directory after its contents, the named one last.
class RecursiveSetAttributes : public RecursiveOperation {
public:
    RecursiveSetAttributes(const StringBuffer& path, unsigned flags, SeqOpResult* results,
                           const AttributeRequest& request)
        : RecursiveOperation(path, flags, results), request_(request) {}

protected:
    unsigned ProcessFile() override { return Change(); }
    // Entry() is the directory's own record again by now. A linked directory also gets here,
    // through the default ProcessLink, without being entered.
    unsigned LeaveDirectory() override { return Change(); }

private:
    unsigned Change() {
        const unsigned outcome = ChangeAttributes(SourcePath(), Entry().dwFileAttributes, request_);
        AddLine(outcome);
        return outcome;
    }

    const AttributeRequest request_;
};

class SeqSetAttr : public FlaggedSequentialOp {
public:
    SeqSetAttr(const DirList& dirs, const CmdLineParser& tokens, int first, SeqOpResult* results, unsigned flags,
               const AttributeRequest& request)
        : FlaggedSequentialOp(dirs, tokens, first, results, flags), request_(request) {}

protected:
    unsigned Apply(const PathName& path) override {
        if (path.IsDirectory() && (flags_ & OPT_RECURSIVE))
            return RecursiveSetAttributes(path, flags_, results(), request_).Run();
        // A directory without the recursive flag gets a failure line and keeps its attributes.
        return Report(path,
                      path.IsDirectory() ? OP_FAILED : ChangeAttributes(path.c_str(), path.Attributes(), request_));
    }

private:
    const AttributeRequest request_;
};

}  // namespace

// A sign sets the group for all letters up to the next sign, and letters before any sign count as
// "+". For "+r-a", r adds 0x02 and a adds 0x01 << 8, so bits is 0x102.
AttributeRequest AttributeRequest::Parse(const StringBuffer& spec) {
    AttributeRequest request;
    unsigned shift = kSetShift;
    for (int i = 0; i < spec.Length(); ++i) {
        switch (spec.At(i)) {
        case '+': shift = kSetShift; break;
        case '-': shift = kClearShift; break;
        case '=': shift = kExactShift; break;
        case 'a': request.bits |= 0x01u << shift; break;
        case 'r': request.bits |= 0x02u << shift; break;
        case 'h': request.bits |= 0x04u << shift; break;
        case 's': request.bits |= 0x08u << shift; break;
        default: break;
        }
    }
    return request;
}

DWORD AttributeRequest::Apply(DWORD current) const {
    const unsigned set = (bits >> kSetShift) & 0xF, clear = (bits >> kClearShift) & 0xF,
                   exact = (bits >> kExactShift) & 0xF;
    // Exact: the letters named anywhere in the attribute text, nothing else.
    if (exact) return AttributesOf(set | clear | exact) | (current & FILE_ATTRIBUTE_DIRECTORY);
    // Clearing comes before setting, so a letter in both groups ends up set. With bits 0x102, an
    // archive and hidden file (0x22) loses 0x20, keeps 0x02 and gains 0x01, giving 0x03.
    return (current & ~AttributesOf(clear)) | AttributesOf(set);
}

int SetAttributes(const DirList& dirs, ResultsSlot& slot, const StringBuffer& args) {
    RealCmdLineParser tokens(args);
    unsigned flags = 0;
    const int spec = ReadOptionTokens(tokens, SetAttrOptions, ForeignLetter::IsPath, flags);
    // Returns 0 when the attribute text is missing or names no attribute, but 1 when only the
    // paths are missing, as there is nothing to do.
    if (spec >= tokens.Count()) return 0;
    const AttributeRequest request = AttributeRequest::Parse(tokens.ItemText(spec));
    if (!request.Any()) return 0;
    if (spec + 1 >= tokens.Count()) return 1;
    return WithResults(slot, flags, [&](SeqOpResult* results) {
        return SeqSetAttr(dirs, tokens, spec + 1, results, flags, request).Run();
    });
}

}  // namespace files
