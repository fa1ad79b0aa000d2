# SPDX-License-Identifier: MIT
# Writes a C++ source that holds the bytes of INPUT as the span that FUNCTION returns, in
# NAMESPACE (cmake -DINPUT=... -DOUTPUT=... -DNAMESPACE=... -DFUNCTION=... -DHEADER=... -P).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
math(EXPR size "${digits} / 2")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT} by cmake/EmbedBytes.cmake: do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {
constexpr std::uint8_t kBytes[${size}] = {
${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }

}  // namespace ${NAMESPACE}
")
