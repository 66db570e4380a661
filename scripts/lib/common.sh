# Shell functions the scripts share; sourced, after the script has set `root`
# (the repository root) from its own path:
#   case ${BASH_SOURCE[0]} in */*) here=${BASH_SOURCE[0]%/*} ;; *) here=. ;; esac
#   root=$(cd "$here/.." && pwd)
#   . "$root/scripts/lib/common.sh"

# Runs a command as root: directly when this is root, otherwise through sudo.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# With ccache installed, appends to the array named by $1 the CMake arguments
# that compile through it, and sets ccache up so that it hits (nothing
# happens without ccache).
# Paths below the folder holding the repository are hashed relative to it, so
# clean clones side by side share their hits. The objects carry line tables
# (-g1), so ccache would by default also key on the build folder, and a clone
# elsewhere (a CI checkout, a second worktree) would never hit; the folder
# only names where a debugger starts, and the paths of our files in the
# objects are relative to it (CCACHE_BASEDIR).
use_ccache() {
  command -v ccache >/dev/null || return 0
  local -n cmake_args=$1
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-${root%/*}}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # On a miss ccache would first run the preprocessor only to look the result
  # up once more; in depend mode it keys on the compiler's dependency file
  # instead, which costs a cold build nothing (hits come from direct mode).
  export CCACHE_DEPEND=${CCACHE_DEPEND:-1}
  # The tests' precompiled header is made during the build, just before the
  # compilations that read it: ccache takes it as it is (no file of ours uses
  # __DATE__ or __TIME__), whatever its age.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  cmake_args+=(-DCMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER:-ccache}"
               -DCMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}")
}
