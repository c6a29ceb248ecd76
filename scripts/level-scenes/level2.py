# Writes the scene of one level from its plan; see docs/levels.md.
# Peaky Point: the tree on a summit ringed by cliffs, three narrow paths up from
# a wide terrace where a bear walks its round, the coast below.
from common import *
paths=[0,130,240]  # compass degrees of the paths up (0 north, +z)
def polar(deg,r): a=math.radians(deg); return (r*math.sin(a), r*math.cos(a))
feat=[{"kind":1,"a":[0,0],"radius":26,"height":2.0,"ramp":7},
      {"kind":0,"a":[19,-13],"radius":5,"height":2.2},
      {"kind":0,"a":[-17,13],"radius":6,"height":2.6},
      {"kind":1,"a":[0,0],"radius":9,"height":6.5,"ramp":2.2}]
for deg in paths:
    a=polar(deg,6.5); b=polar(deg,18.5)
    feat.append({"kind":2,"a":[R(a[0]),R(a[1])],"b":[R(b[0]),R(b[1])],"radius":1.3,"height":6.5,"heightB":2.0,"ramp":0.8})
t=Terrain(resolution=101,relief=1.4,seed=33,clearingRadius=8,shoreWidth=8,landSouth=False,features=feat)
L=Level(t,2,"LEVEL_PEAKY_POINT")
# The summit: a wooden deck, a lookout fence on the cliff edges between the paths.
L.porch("SummitDeck",-4.5,-4.5,45,(3.5,0.3,2.5))
L.candles("CandlesDeck",-4.6,-4.2)
for i,deg in enumerate([65,185,305]):
    x,z=polar(deg,8.3)
    L.fence(f"CliffFence{i}",x,z,5,deg)
for i,deg in enumerate(paths):
    x,z=polar(deg+14,7.4)
    L.lantern(f"PathLantern{i}",x,z,deg)
    fx,fz=polar(deg+10,19.5)
    L.fire(f"Fire{i}",fx,fz) if i<2 else None
# Rock faces along the rim, leaving the path heads clear.
k=0
for deg in range(8,360,16):
    if min(abs((deg-p+180)%360-180) for p in paths)<22: continue
    x,z=polar(deg,10.6); L.rock(f"Crag{k}",x,z,(2.6,2.4,2.0),deg+90,k%2); k+=1
# The terrace: a frozen tarn, a hut with a porch, boulders, pines.
L.ice("Tarn",-21,-6,(6,0.05,5),20)
L.house("Hut",21,9,-110,(6,4.5,5),1)
L.porch("HutPorch",17.6,7.8,-110,(3.5,0.3,2))
for i,(deg,r,s) in enumerate([(95,13,(2.6,1.8,2.2)),(200,14,(3,2,2.5)),(280,12.5,(2.4,1.6,2)),(160,24,(3,2.2,2.6)),(20,25,(2.8,2,2.4)),(320,23,(3.2,2.2,2.6))]):
    x,z=polar(deg,r); L.rock(f"Boulder{i}",x,z,s,deg*2,i%2)
for i,(deg,r) in enumerate([(40,20),(75,28),(110,22),(150,31),(215,21),(250,29),(300,20),(345,30),(185,34),(60,36),(258,33),(10,33)]):
    x,z=polar(deg,r); L.pine(f"Pine{i}",x,z,4.2+0.4*(i%3))
L.festive_tree("SummitTreeA",5.4,3.6,1.6)
L.festive_tree("HutTree",17.2,11.6,1.4)
for i,deg in enumerate(range(18,360,36)):
    x,z=polar(deg,37); L.spawn(x,z)
for n,deg in [("North",0),("East",90),("South",180),("West",270)]:
    x,z=polar(deg,30); L.marker(n,x,z)
for deg,r in [(60,15),(190,16),(300,16),(100,30),(230,30),(5,4.5)]:
    x,z=polar(deg,r); L.pickup(x,z)
L.santa=(0,0,-4)
L.start_view("Morning",(-7,-9,2.2),(-1.6,-3.0),0.3,36)
L.start_view("Overview",(0,-24,13),(0,-4),0.72,20,look=(0,5,1))
L.start_view("Evening",(9,9,3),(2.2,2.4),0.85,34)
L.start_view("Night",(-5.5,-7.5,1.4),(-1.2,-3.1),1.0,28,helplight=(-1.6,-4.4))
bear={"name":"Bear","template":"Bear","position":L.P(0,17),
      "components":[{"type":"BearCircleMovementScript","fields":{"walkCenter":[0,10,0],"walkCenterDistance":17}}]}
L.build(os.path.join(ROOT,'content','scenes','Level2.json'),
        treeFields={"boundsSize":[90,20,90],
                    "xmasColorOptions":[{"colorA":"#3A7BFF","colorB":"#F4F4FF"},{"colorA":"#FF2A2A","colorB":"#F4F4FF"},{"colorA":"#FFC83A","colorB":"#3A7BFF"},{"colorA":"#2AE86A","colorB":"#FFC83A"}]},
        fog=(-28,-24,[18,3,14],0.5),fireflies=(22,-20,1.2),animals=[bear])
print("Level2 written")
