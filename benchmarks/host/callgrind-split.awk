# Splits the instructions of a callgrind output file (callgrind.out.*): prints
# the instructions run in the objects whose path matches OWN (the
# deliverable's own code, not what it calls), those of the calls made into
# objects matching GL (the GL driver's entry points, with all they call), and
# the total.
#   awk -v OWN='libApp\\.so$' -v GL='/lib(GL|EGL)[^/]*$' -f callgrind-split.awk callgrind.out
# Cost lines belong to the object of the last "ob=". A "calls=" line is
# followed by the call's inclusive cost, counted only for calls from outside
# GL into GL; "cob=" before it names the called object (else the caller's).
# Names are compressed: "(n) path" the first time, in "ob=" or "cob=", then "(n)".
function object_of(field,    id, name) {
    if (match(field, /^\([0-9]+\)/)) {
        id = substr(field, RSTART, RLENGTH)
        name = substr(field, RLENGTH + 1)
        sub(/^ /, "", name)
        if (name != "") names[id] = name
        return names[id]
    }
    return field
}
/^ob=/ { current = object_of(substr($0, 4)); callee = ""; next }
/^cob=/ { callee = object_of(substr($0, 5)); next }
/^calls=/ { incall = 1; next }
/^[0-9+*-]/ {
    n = split($0, f, " ")
    if (incall) {
        incall = 0
        target = callee != "" ? callee : current
        callee = ""
        if (n >= 2 && target ~ GL && current !~ GL) gl += f[2]
        next
    }
    if (n >= 2) {
        total += f[2]
        if (current ~ OWN) own += f[2]
    }
    next
}
END { printf "%d %d %d\n", own, gl, total }
