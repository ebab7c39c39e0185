#!/bin/sh
# Runs a ThreadSanitizer test program. Some kernels place memory where this
# sanitizer cannot work; it then runs again without address randomisation.
log=$(mktemp)
"$@" 2>"$log"
status=$?
cat "$log" >&2
if [ $status -ne 0 ] && grep -q "unexpected memory mapping" "$log"; then
    rm -f "$log"
    exec setarch "$(uname -m)" -R "$@"
fi
rm -f "$log"
exit $status
