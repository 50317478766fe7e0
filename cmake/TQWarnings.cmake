# Warnings for our own code, the same on GCC and Clang, and any warning fails the build
# (`cmake --compile-no-warning-as-error` lifts that for a local experiment). Qt and the other packages come
# in through imported targets, whose include folders are system folders: their headers are not ours to fix.
set(TQ_WARNING_OPTIONS
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor        # a class with virtual operations deleted through a base pointer
  -Woverloaded-virtual      # an override that hides a base's other overloads
  -Wsuggest-override        # an override of the SDK's interfaces not marked as one
  -Wold-style-cast          # C casts, which hide what they convert
  -Wzero-as-null-pointer-constant
  -Wcast-qual               # a cast that drops const
  -Wformat=2                # printf-style formats that are not literals
  -Wimplicit-fallthrough    # a switch case that runs into the next
  -Wmissing-declarations)   # a free function meant to be file-local but not static or in a nameless namespace
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TQ_WARNING_OPTIONS
    -Wduplicated-cond       # the same condition twice in an if-else chain
    -Wlogical-op)           # && or || with suspicious operands
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND TQ_WARNING_OPTIONS
    -Wextra-semi            # stray semicolons after member function bodies
    -Wunreachable-code      # code after a return or an always-true condition
    -Wloop-analysis         # loop variables never changed in the body, copies in range loops
    -Wshadow-field-in-constructor
    # Qt's QSKIP takes an optional second argument that callers leave out; C++17 calls that an
    # extension, C++20 allows it.
    -Wno-gnu-zero-variadic-macro-arguments)
endif()
add_compile_options(${TQ_WARNING_OPTIONS})
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
