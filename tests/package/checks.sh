# Sourced by the package tests: checks that say what they saw and let the test
# go on, a scratch folder that goes away, and the verdict at the end.
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check WHAT ACTUAL EXPECTED
check() {
    if [ "$2" != "$3" ]; then
        printf 'FAILED: %s\n  expected: %s\n  actual:   %s\n' "$1" "${3//$'\n'/$'\n'            }" \
            "${2//$'\n'/$'\n'            }" >&2
        failures=$((failures + 1))
    fi
}

# need FILE: the package (or program) the test is about is there.
need() {
    if [ ! -f "$1" ]; then
        echo "FAILED: there is no $1 (make package makes it)" >&2
        exit 1
    fi
}

finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
