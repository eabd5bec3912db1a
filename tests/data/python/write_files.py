# Writes the step-test files of this folder as Python writes them: its logging module's stamps, "%.3f" with a decimal
# comma, and csv.writer exports quoted in full or where needed. Run it in this folder: python3 write_files.py
import csv, logging, math

# A first-order step response with dead time: K 1.5, T1 5 s, TD 2 s; CO steps from 50 to 60 at t = 5 s.
def pv(t, base):
    u = t - 5 - 2
    return base + (1.5 * 10 * (1 - math.exp(-u / 5)) if u > 0 else 0.0)

def co(t):
    return 60 if t >= 5 else 50

# 1. Python's logging stamps ("2026-03-10 08:59:00,250") in a TAB file, numbers with a decimal point.
import time
fmt = logging.Formatter("%(asctime)s\t%(message)s")
fmt.converter = time.gmtime
t0 = 1773133140  # 2026-03-10 08:59:00 UTC
with open("logging-stamps.txt", "w", newline="") as f:
    f.write("Time\tCO\tPV\r\n")
    for k in range(241):
        t = 0.25 * k
        rec = logging.makeLogRecord({"msg": "%d\t%.2f" % (co(t), pv(t, 30.0))})
        rec.created = t0 + t
        rec.msecs = (k % 4) * 250.0
        f.write(fmt.format(rec) + "\r\n")

# 2. A ";" file as a decimal-comma tool writes it with "%.3f": whole SP and CO, three decimals after a comma.
with open("semicolons-three-decimals.csv", "w", newline="") as f:
    f.write("Zeit;SP;CO;PV\r\n")
    for k in range(121):
        f.write("%d;%d;%d;%s\r\n" % (k, 45, co(k), ("%.3f" % pv(k, 28.5)).replace(".", ",")))

# 3. csv.writer with QUOTE_ALL: every cell in quotes, decimal points.
with open("quote-all.csv", "w", newline="") as f:
    w = csv.writer(f, quoting=csv.QUOTE_ALL)
    w.writerow(["Time", "CO", "PV"])
    for k in range(121):
        w.writerow([float(k) * 0.5, co(k * 0.5), round(pv(k * 0.5, 29.0), 3)])

# 4. csv.writer with QUOTE_MINIMAL and the numbers as a decimal-comma locale writes them: the cells that hold a
# comma are quoted ("0,0",50,"29,913").
with open("quote-minimal-decimal-comma.csv", "w", newline="") as f:
    w = csv.writer(f, quoting=csv.QUOTE_MINIMAL)
    w.writerow(["Time", "CO", "PV"])
    for k in range(121):
        t = k * 0.5
        w.writerow([("%.1f" % t).replace(".", ","), co(t), ("%.3f" % pv(t, 29.0)).replace(".", ",")])
