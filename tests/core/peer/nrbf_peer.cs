// The .NET side of the object-file exchange: writes each graph with the binary formatter, and
// checks files written by the game against the same graphs.
//   nrbf_peer write DIR   writes DIR/<graph>.bin for every graph
//   nrbf_peer check DIR   reads DIR/<graph>.game.bin for every graph, one line per graph
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

namespace Peer {

[Serializable]
public class Primitives {
    public bool flag; public byte u8; public sbyte i8; public short i16; public ushort u16;
    public int i32; public uint u32; public long i64; public ulong u64;
    public float f32; public double f64; public DateTime when; public string text;
}

[Serializable]
public class Arrays {
    public int[] ints; public double[] doubles; public byte[] bytes; public bool[] flags;
    public string[] names; public long[] empty;
}

[Serializable]
public class Inventory { public int[] slots; public string label; }

[Serializable]
public class Pet { public string name; public int age; }

[Serializable]
public class Player {
    public string name; public int level; public Inventory inventory; public Pet pet; public string motto;
}

[Serializable]
public class Shared { public Inventory left; public Inventory right; public string a; public string b; }

[Serializable]
public class Team { public Pet first; public Pet second; public Pet third; public Pet[] bench; }

public static class Program {
    static Dictionary<string, object> Graphs() {
        var g = new Dictionary<string, object>();
        g["primitives"] = new Primitives {
            flag = true, u8 = 200, i8 = -100, i16 = -30000, u16 = 60000, i32 = -2000000000, u32 = 4000000000,
            i64 = -9000000000000000000, u64 = 18000000000000000000, f32 = 1.5f, f64 = Math.PI,
            when = new DateTime(2024, 2, 29, 13, 14, 15, DateTimeKind.Utc), text = "Ünïcødé ✓ bear"
        };
        g["arrays"] = new Arrays {
            ints = new[] { 1, -2, 3 }, doubles = new[] { 0.5, -1e300 }, bytes = new byte[] { 0, 255 },
            flags = new[] { true, false }, names = new[] { "ice", new string('x', 300), "" }, empty = new long[0]
        };
        g["nested"] = new Player {
            name = "Ada", level = 12, inventory = new Inventory { slots = new[] { 4, 5 }, label = "bag" },
            pet = null, motto = null
        };
        var inv = new Inventory { slots = new[] { 9 }, label = "shared" };
        string word = "twice";
        g["shared"] = new Shared { left = inv, right = inv, a = word, b = word };
        g["team"] = new Team {
            first = new Pet { name = "a", age = 1 }, second = new Pet { name = "b", age = 2 },
            third = new Pet { name = "c", age = 3 }, bench = new Pet[] { null, new Pet { name = "d", age = 4 }, null }
        };
        g["string"] = "just a string";
        g["intarray"] = new[] { 7, 8, 9 };
        g["stringarray"] = new[] { "x", "y" };
        g["boxedint"] = 42;
        g["boxeddouble"] = 2.25;
        return g;
    }

    // Fields compared one by one, arrays element by element; class objects recursively.
    static string Diff(object want, object got, string path) {
        if (want == null || got == null) return want == got ? null : path + ": " + Show(want) + " != " + Show(got);
        if (want.GetType() != got.GetType()) return path + ": type " + want.GetType() + " != " + got.GetType();
        var t = want.GetType();
        if (t.IsPrimitive || want is string || want is DateTime) {
            if (!want.Equals(got)) return path + ": " + Show(want) + " != " + Show(got);
            if (want is DateTime && ((DateTime)want).Kind != ((DateTime)got).Kind) return path + ": kind differs";
            return null;
        }
        if (t.IsArray) {
            var wa = (Array)want; var ga = (Array)got;
            if (wa.Length != ga.Length) return path + ": length " + wa.Length + " != " + ga.Length;
            for (int i = 0; i < wa.Length; i++) {
                var d = Diff(wa.GetValue(i), ga.GetValue(i), path + "[" + i + "]");
                if (d != null) return d;
            }
            return null;
        }
        foreach (var f in t.GetFields(BindingFlags.Public | BindingFlags.Instance)) {
            var d = Diff(f.GetValue(want), f.GetValue(got), path + "." + f.Name);
            if (d != null) return d;
        }
        return null;
    }

    static string Show(object o) { return o == null ? "null" : o.ToString(); }

    public static int Main(string[] args) {
        if (args.Length != 2) { Console.Error.WriteLine("usage: nrbf_peer write|check DIR"); return 2; }
        var formatter = new BinaryFormatter();
        int failures = 0;
        foreach (var entry in Graphs()) {
            if (args[0] == "write") {
                using (var s = File.Create(Path.Combine(args[1], entry.Key + ".bin"))) formatter.Serialize(s, entry.Value);
                continue;
            }
            var file = Path.Combine(args[1], entry.Key + ".game.bin");
            if (!File.Exists(file)) continue;
            try {
                object got;
                using (var s = File.OpenRead(file)) got = formatter.Deserialize(s);
                var diff = Diff(entry.Value, got, entry.Key);
                if (diff == null && got is Shared && !ReferenceEquals(((Shared)got).left, ((Shared)got).right))
                    diff = "shared: left and right are two objects";
                if (diff == null) Console.WriteLine("ok " + entry.Key);
                else { Console.WriteLine("mismatch " + diff); failures++; }
            } catch (Exception e) {
                Console.WriteLine("failed " + entry.Key + ": " + e.GetType().Name + ": " + e.Message);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }
}

}  // namespace Peer
