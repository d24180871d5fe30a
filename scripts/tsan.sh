#!/usr/bin/env bash
# Builds with ThreadSanitizer in build-tsan, runs the gui and e2e tests under it, then prints the
# reports that lie in our own code. Fails on such a report, on a sanitizer that died, or on a
# failed test. Arguments go to ctest (e.g. -R capture). The reports stay in build-tsan/tsan/.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --tests
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=thread \
    -DTESSARO_WERROR=ON >/dev/null
cmake --build build-tsan

reports="$PWD/build-tsan/tsan"
rm -rf "$reports"
mkdir -p "$reports"
# The Wayland tests run the program as a user of its own, which writes its reports here too.
chmod 1777 "$reports"

# Only our own code is built with the sanitizer: what Qt and the other libraries do through
# malloc, memcpy or pthread calls is left out (ignore_noninstrumented_modules; their locks still
# order our accesses), and tests/tsan.supp names what else is theirs. A test whose program has
# reports still passes (exitcode=0): the reports are judged below, all of them, as
# halt_on_error=0 lets each program run to its end. Qt starts programs (QProcess) with a clone
# that shares the caller's memory, which the sanitizer takes for a fork of a threaded process
# and would die on at the next thread (die_after_fork=0). A larger history keeps the earlier
# access's stack of a race.
export TSAN_OPTIONS="halt_on_error=0 exitcode=0 log_path=$reports/report \
suppressions=$PWD/tests/tsan.supp ignore_noninstrumented_modules=1 die_after_fork=0 \
history_size=7 second_deadlock_stack=1"

tests_passed=1
(cd build-tsan && ctest --output-on-failure --timeout 900 -L 'gui|e2e' "$@") || tests_passed=0

reports_clean=1
shopt -s nullglob
files=("$reports"/report.*)
if [ ${#files[@]} -gt 0 ]; then
    awk -f scripts/tsan-reports.awk "${files[@]}" || reports_clean=0
else
    echo "ThreadSanitizer: no reports"
fi
[ "$tests_passed" = 1 ] || echo "Some tests failed under ThreadSanitizer (see above)."
[ "$tests_passed" = 1 ] && [ "$reports_clean" = 1 ]
